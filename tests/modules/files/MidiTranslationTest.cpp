/*
 * Pins the binary translation format and the import of standard MIDI files into translations.
 * Translations are built in memory, turned into bytes with translationBytes or written with
 * writeTranslation, and read back with parseTranslation or readTranslation. Reading must refuse
 * any entry count that does not match the bytes. Import tests write small MIDI files with
 * MidiFileWriter through the midiFile helper, open them with MidiImport and then query its track
 * list, kind counts and extractions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/files/MidiImport.h"
#include "modules/files/MidiTranslation.h"
#include "platform/ByteArrays.h"
#include "platform/MidiFileWriter.h"
#include "modules/files/FilesFixture.h"

namespace veltmark::test {
namespace {

// A translation tagged Key with the given values and times; every other field keeps its default.
MidiTranslation entries(std::vector<std::uint8_t> values, std::vector<float> times) {
    MidiTranslation t;
    t.KindTag = "Key";
    t.EntryValues = std::move(values);
    t.EntryTimes = std::move(times);
    return t;
}

TEST(MidiTranslationFile, OneEntryMakesTheFixedLayoutAndReadsBack) {
    MidiTranslation t = entries({60}, {12.5f});
    t.SourceTempo = 97;
    t.ReservedBlock[3] = -7;
    const std::vector<std::uint8_t> bytes = translationBytes(t);
    // One entry gives 78 bytes: the last entry index comes first, the tempo sits at byte 4, the
    // tag at bytes 70 to 72 and the value at 73.
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes[0], 0);  // last entry index 0
    EXPECT_EQ(bytes[4], 97);
    EXPECT_EQ(std::string(bytes.begin() + 70, bytes.begin() + 73), "Key");
    EXPECT_EQ(bytes[73], 60);
    const std::optional<MidiTranslation> back = parseTranslation(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SourceTempo, 97);
    // Reserved data and the float time survive the round trip.
    EXPECT_EQ(back->ReservedBlock[3], -7);
    EXPECT_EQ(back->EntryTimes, std::vector<float>{12.5f});
}

TEST(MidiTranslationFile, AShorterFileWrittenOverALongerOneReadsAlone) {
    ScratchFolder folder;
    const std::string path = folder.file("over.mfx");
    ASSERT_TRUE(writeTranslation(path, entries({1, 2, 3, 4, 5}, {0, 1, 2, 3, 4})));
    ASSERT_TRUE(writeTranslation(path, entries({9, 8}, {0, 6})));
    // The second write truncates the file to 83 bytes for two entries, against 78 for one, so each
    // entry adds 5 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 83u);
    const std::optional<MidiTranslation> back = readTranslation(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->EntryValues, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(back->EntryTimes, (std::vector<float>{0, 6}));
}

TEST(MidiTranslationFile, DamagedFilesGiveNothingAndValuesStayBelow128) {
    std::vector<std::uint8_t> bytes = translationBytes(entries({200, 5}, {0, 1}));
    ASSERT_TRUE(parseTranslation(bytes));
    // Values are masked to 7 bits on reading, so 200 reads as 72.
    EXPECT_EQ(parseTranslation(bytes)->EntryValues[0], 200 & 127);
    struct Case {
        const char* what;
        std::int32_t last;
        std::size_t keep;
    };
    for (const Case& c : {Case{"negative count", -1, bytes.size()}, Case{"count past the end", 2, bytes.size()},
                          Case{"huge count", 0x7FFFFFFF, bytes.size()}, Case{"cut short", 1, bytes.size() - 1}}) {
        std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.keep));
        // Each case overwrites the leading last-index field in native byte order. The cut-short
        // case keeps the correct index 1 but drops the final byte.
        std::memcpy(damaged.data(), &c.last, 4);
        EXPECT_FALSE(parseTranslation(damaged)) << c.what;
    }
}

TEST(MidiTranslationFile, KindTags) {
    // Controllers get a c-prefixed two-digit tag and 100 stays as its digits, while controller 7
    // and velocity get named tags.
    EXPECT_EQ(kindTag(64), "c64");
    EXPECT_EQ(kindTag(5), "c05");
    EXPECT_EQ(kindTag(100), "100");
    EXPECT_EQ(kindTag(7), "Vol");
    EXPECT_EQ(kindTag(kKindVelocity), "Vel");
    // Each name gives the number in hex followed by H, then in decimal, then the controller name.
    EXPECT_EQ(kindName(10), "0AH  10 Pan");
    EXPECT_EQ(kindName(100), "64H 100 Reg Parameter LSB");
}

// A small MIDI file written by the program's own writer, one track per list of events.
std::string midiFile(const ScratchFolder& folder, std::string_view name,
                     const std::vector<std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>>& tracks,
                     int division = 480, double tempo = 0) {
    MidiFileWriter w;
    w.setHeader(1, division);
    for (const auto& events : tracks) {
        const int t = w.addTrack();
        // The tempo event goes only into the first track, at time 0.
        if (tempo > 0 && t == 0) w.writeTempo(t, 0, tempo);
        for (const auto& [delta, message] : events) w.writeEvent(t, delta, message);
    }
    const std::string path = folder.file(name);
    std::string error;
    EXPECT_TRUE(w.save(path, error)) << error;
    return path;
}

using Events = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

// Four notes on channel 1, each followed by its note off, the last two offs as note ons of velocity 0.
Events fourNotes() {
    // Deltas are in ticks: each note lasts 240 ticks, and the next starts at once.
    return {{0, {0x90, 60, 100}}, {240, {0x80, 60, 0}}, {0, {0x90, 62, 90}}, {240, {0x80, 62, 0}},
            {0, {0x90, 64, 80}},  {240, {0x90, 64, 0}}, {0, {0x90, 65, 70}}, {240, {0x90, 65, 0}}};
}

TEST(MidiImportTest, TempoDivisorAndTimes) {
    ScratchFolder folder;
    MidiImport import;
    std::string message;
    ASSERT_TRUE(import.open(midiFile(folder, "plain.mid", {{{240, {0xC0, 5}}}}), message));
    EXPECT_FALSE(import.tempoFound());
    // With no tempo event, the source tempo falls back to 120.
    EXPECT_EQ(import.extract(0, 0, kKindProgram).SourceTempo, 120);

    ASSERT_TRUE(import.open(midiFile(folder, "timed.mid", {{{240, {0xC0, 5}}, {960, {0xC0, 6}}}}, 480, 500000), message));
    // 500000 microseconds per quarter note is 120 beats per minute.
    EXPECT_EQ(import.sourceTempo(), 120);
    const MidiTranslation t = import.extract(0, 0, kKindProgram);
    // Events at ticks 240 and 1200 become times 12 and 60, which is 20 ticks per time unit at
    // division 480.
    EXPECT_EQ(t.EntryTimes, (std::vector<float>{12.0f, 60.0f}));
    EXPECT_EQ(t.EntryValues, (std::vector<std::uint8_t>{5, 6}));
}

TEST(MidiImportTest, UnreadableTimingIsReportedWithThePath) {
    ScratchFolder folder;
    MidiImport import;
    std::string message;
    for (int division : {0, 0xE728}) {
        const std::string path = midiFile(folder, "bad.mid", {{{0, {0xC0, 5}}}}, division);
        // Both divisions are refused at open, and the message carries the path.
        EXPECT_FALSE(import.open(path, message)) << division;
        EXPECT_EQ(message, "Cound Not Open " + path);
    }
}

TEST(MidiImportTest, TracksAreListedWhenTheyHoldNotesControllersOrPrograms) {
    ScratchFolder folder;
    MidiImport import;
    std::string message;
    const std::string path = midiFile(folder, "tracks.mid",
                                      {{{0, {0x80, 60, 0}}, {0, {0xE0, 0, 64}}},  // note offs and bends only
                                       {{0, {0xC3, 1}}},
                                       fourNotes()});
    ASSERT_TRUE(import.open(path, message));
    const auto lines = import.trackLines();
    // The first track holds only note offs and pitch bends and is left out; the listed lines
    // number tracks from 1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{1, "1. Track# 1"}));
    EXPECT_EQ(lines[1], (std::pair<int, std::string>{2, "2. Track# 2"}));
    EXPECT_EQ(import.tracks()[0].name, "noname");
    // Program change 0xC3 is on channel index 3, so track 1's channel mask is bit 3.
    EXPECT_EQ(import.channels(1), 1u << 3);
}

TEST(MidiImportTest, KindCountsAndExtractionAgree) {
    ScratchFolder folder;
    MidiImport import;
    std::string message;
    Events events = fourNotes();
    events.push_back({0, {0xB0, 7, 90}});
    events.push_back({0, {0xB1, 7, 11}});  // another channel
    events.push_back({0, {0xB0, 100, 3}});
    ASSERT_TRUE(import.open(midiFile(folder, "kinds.mid", {events}), message));
    const KindCounts counts = import.count(0, 0);
    std::vector<std::string> texts;
    for (const KindLine& line : MidiImport::kindLines(counts)) texts.push_back(line.text);
    // Velocity counts 8 because every note off, whether 0x80 or a note on with velocity 0, adds a
    // velocity of 0. The volume change on another channel is left out.
    EXPECT_EQ(texts, (std::vector<std::string>{"MIDI Key [4]", "Velocity [8]", "07H   7 Volume [1]",
                                               "64H 100 Reg Parameter LSB [1]"}));
    const MidiTranslation vel = import.extract(0, 0, kKindVelocity);
    EXPECT_EQ(vel.KindTag, "Vel");
    EXPECT_EQ(vel.EntryValues, (std::vector<std::uint8_t>{100, 0, 90, 0, 80, 0, 70, 0}));
    // Extracting a kind yields as many entries as its count.
    EXPECT_EQ(vel.EntryValues.size(), counts[kKindVelocity]);
    EXPECT_EQ(import.extract(0, 0, kKindKey).EntryValues, (std::vector<std::uint8_t>{60, 62, 64, 65}));
    EXPECT_EQ(import.extract(0, 0, 7).EntryValues, std::vector<std::uint8_t>{90});
    EXPECT_EQ(import.extract(0, 0, 100).KindTag, "100");
}

TEST(MidiImportTest, DefaultNameSitsBesideTheSourceAndNeverIsIt) {
    // The default name keeps the folder and stem and replaces the extension with -t, the two-digit
    // track, the kind tag and .mfx, so it cannot equal the source.
    EXPECT_EQ(MidiImport::defaultName("/songs/TUNE.MID", 3, kKindKey), "/songs/TUNE-t03Key.mfx");
    EXPECT_EQ(MidiImport::defaultName("/songs/tune.mid", 0, 100), "/songs/tune-t00100.mfx");
}

}  // namespace
}  // namespace veltmark::test
