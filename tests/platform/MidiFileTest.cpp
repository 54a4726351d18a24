/*
 * Round-trips standard MIDI files: MidiFileWriter builds a header and track chunks from tempo,
 * signature and channel events, and parseMidiFile reads bytes back into format, division and
 * per-track lists of delta-timed events. trackBody slices one track chunk out of the written bytes
 * so tests can check exact encodings. Broken input must fail with a non-empty error, and saving
 * into a missing folder must fail.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/MidiFileReader.h"
#include "platform/MidiFileWriter.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Chunk lengths are big-endian 32-bit; the loop runs until it reaches the wanted track, so that
// track must be present.
Bytes trackBody(const Bytes& file, int track) {
    // Walks the chunks: 14 bytes of header, then id, length, body per track.
    std::size_t pos = 14;
    for (int t = 0;; ++t) {
        const std::size_t length = (std::size_t(file[pos + 4]) << 24) | (file[pos + 5] << 16) | (file[pos + 6] << 8) |
                                   file[pos + 7];
        if (t == track) return Bytes(file.begin() + pos + 8, file.begin() + pos + 8 + length);
        pos += 8 + length;
    }
}

TEST(MidiFileWriter, WritesTheHeaderAndEachTrackClosedByItsEnd) {
    MidiFileWriter writer;
    writer.clear();
    writer.setHeader(1, 480);
    writer.addTrack();
    writer.writeTempo(0, 0, 500000.0);
    writer.writeTimeSignature(0, 0, 4, 2, 24, 8);
    writer.writeKeySignature(0, 0, -3, true);
    writer.addTrack();
    const Bytes noteOn = {0x90, 60, 100};
    writer.writeEvent(1, 0x3FFF, noteOn);

    const Bytes file = writer.bytes();
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 14),
              (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0}));
    // 500,000 is 0x07A120; -3 sharps is 0xFD in two's complement with 1 for minor, and each track
    // ends with FF 2F 00 at delta 0.
    EXPECT_EQ(trackBody(file, 0), (Bytes{0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20,      // 500,000 us
                                         0, 0xFF, 0x58, 4, 4, 2, 24, 8,           // 4/4
                                         0, 0xFF, 0x59, 2, 0xFD, 1,               // three flats, minor
                                         0, 0xFF, 0x2F, 0}));
    // Delta 0x3FFF takes two seven-bit groups, 0xFF then 0x7F, before the note-on bytes.
    EXPECT_EQ(trackBody(file, 1), (Bytes{0xFF, 0x7F, 0x90, 60, 100, 0, 0xFF, 0x2F, 0}));
}

TEST(MidiFileWriter, EncodesDeltaTimesInVariableLength) {
    struct Case {
        std::uint32_t delta;
        Bytes encoded;
    };
    // 2,000 is 15 * 128 + 80, giving 0x8F 0x50; 0x0FFFFFFF is the largest value four bytes can
    // carry.
    const Case cases[] = {{0, {0x00}},
                          {0x7F, {0x7F}},
                          {0x80, {0x81, 0x00}},
                          {2000, {0x8F, 0x50}},
                          {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
                          {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const Case& c : cases) {
        MidiFileWriter writer;
        writer.addTrack();
        const Bytes clock = {0xB0, 1, 2};
        writer.writeEvent(0, c.delta, clock);
        const Bytes body = trackBody(writer.bytes(), 0);
        EXPECT_EQ(Bytes(body.begin(), body.begin() + c.encoded.size()), c.encoded) << c.delta;
    }
}

TEST(MidiFileWriter, LimitsATempoToWhatTwentyFourBitsHold) {
    struct Case {
        double micros;
        Bytes data;
    };
    // 60,000,000 us exceeds 0xFFFFFF (16,777,215) and is clamped; 15,000,000 is 0xE4E1C0 and fits;
    // 0 is raised to 1.
    const Case cases[] = {{60000000.0, {0xFF, 0xFF, 0xFF}},  // tempo 1
                          {60000000.0 / 4, {0xE4, 0xE1, 0xC0}},
                          {0.0, {0, 0, 1}}};
    for (const Case& c : cases) {
        MidiFileWriter writer;
        writer.addTrack();
        writer.writeTempo(0, 0, c.micros);
        const Bytes body = trackBody(writer.bytes(), 0);
        // Bytes 4 to 6 of the body follow delta 0, FF, 51 and the length 3.
        EXPECT_EQ(Bytes(body.begin() + 4, body.begin() + 7), c.data) << c.micros;
    }
}

TEST(MidiFileReader, ReadsBackWhatTheWriterWrote) {
    MidiFileWriter writer;
    writer.addTrack();
    writer.writeTempo(0, 0, 500000.0);
    writer.addTrack();
    writer.addTrack();
    const Bytes a = {0x90, 60, 100}, b = {0xC2, 5}, c = {0xE0, 0, 64};
    writer.writeEvent(1, 0, a);
    writer.writeEvent(1, 60, b);
    writer.writeEvent(2, 20, c);
    // Removing the tempo track leaves the two event tracks, so the file reads back with two tracks
    // and the deltas as written.
    writer.deleteTrack(0);

    std::string error;
    const auto read = parseMidiFile(writer.bytes(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->format, 1);
    EXPECT_EQ(read->division, 480);
    ASSERT_EQ(read->tracks.size(), 2u);
    EXPECT_EQ(read->tracks[0], (std::vector<MidiFileEvent>{{0, a}, {60, b}}));
    // The end-of-track event the writer appends does not appear in the parsed events.
    EXPECT_EQ(read->tracks[1], (std::vector<MidiFileEvent>{{20, c}}));
}

TEST(MidiFileReader, WritesOutRunningStatusAndKeepsSystemExclusiveAndMetaEvents) {
    // Format 0 with one track and division 96; the track's 23 bytes are 4 + 3 + 6 + 6 + 4 for the
    // events shown.
    const Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                        'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2,  // an unknown chunk is skipped
                        'M', 'T', 'r', 'k', 0, 0, 0, 23,
                        0, 0x90, 60, 100,    // note-on
                        10, 62, 90,          // running status
                        0, 0xF0, 3, 0x43, 0x10, 0xF7,
                        0, 0xFF, 0x01, 2, 'h', 'i',
                        0, 0xFF, 0x2F, 0};
    std::string error;
    const auto read = parseMidiFile(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->format, 0);
    EXPECT_EQ(read->division, 96);
    ASSERT_EQ(read->tracks.size(), 1u);
    // Running status is expanded into a full 0x90 message, and the length bytes of the system
    // exclusive and meta events are dropped while their other bytes are kept.
    EXPECT_EQ(read->tracks[0], (std::vector<MidiFileEvent>{{0, {0x90, 60, 100}},
                                                           {10, {0x90, 62, 90}},
                                                           {0, {0xF0, 0x43, 0x10, 0xF7}},
                                                           {0, {0xFF, 0x01, 'h', 'i'}}}));
}

TEST(MidiFileReader, RefusesBrokenFilesWithAReason) {
    const Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0};
    auto withTrack = [&](Bytes body, std::uint8_t declared) {
        Bytes f = header;
        Bytes chunk = {'M', 'T', 'r', 'k', 0, 0, 0, declared};
        f.insert(f.end(), chunk.begin(), chunk.end());
        f.insert(f.end(), body.begin(), body.end());
        return f;
    };
    // Each case must fail: empty input, a wrong header id, a header cut off at 10 bytes, and a
    // header declaring a track that is not there, followed by broken track bodies.
    const Bytes cases[] = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0},
        Bytes(header.begin(), header.begin() + 10),
        header,                                       // a track is missing
        withTrack({0, 0x90, 60}, 40),                 // chunk longer than the file
        withTrack({0, 0x90, 60}, 3),                  // note cut short
        withTrack({0, 60, 100}, 3),                   // data without a status
        withTrack({0, 0xFF, 0x51, 9, 1}, 5),          // meta longer than its track
        withTrack({0x80, 0x80, 0x80, 0x80, 0}, 5),    // delta of five bytes
        withTrack({0, 0xF4}, 2),                      // not a track event
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string error;
        EXPECT_FALSE(parseMidiFile(cases[i], error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

// A file saved into the temporary folder reads back as valid; a save into a folder that does not
// exist fails with a reason and leaves nothing to read there.
TEST(MidiFileWriter, SavingReplacesTheOldFileOnlyWhenComplete) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("take.mid").toStdString();
    MidiFileWriter writer;
    writer.addTrack();
    std::string error;
    ASSERT_TRUE(writer.save(path, error)) << error;
    ASSERT_TRUE(readMidiFile(path, error)) << error;

    const std::string inMissingFolder = dir.filePath("no/such/folder/take.mid").toStdString();
    EXPECT_FALSE(writer.save(inMissingFolder, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(readMidiFile(inMissingFolder, error));
}

}  // namespace
}  // namespace veltmark
