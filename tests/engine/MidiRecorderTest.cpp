/*
 * Checks the engine's recording of sent MIDI into a standard MIDI file. The fixture opens port 0
 * on a loopback device, takes four track numbers from the recorder's stack, then arms recording
 * and starts a file. send() routes a message through MidiOut with a track number, and endTick()
 * advances the recording by one clock tick of delta time. saved() writes the file and reads it
 * back with readMidiFile, while one test also checks the bytes with the external midicsv tool.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "platform/LoopbackMidiBackend.h"
#include "platform/MidiFileReader.h"
#include "support/MidiTestHost.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Port 0 open on "Synth"; four track numbers handed out; recording armed and a file started.
struct MidiRecorderTest : ::testing::Test {
    Engine engine;
    test::MidiTestHost host;
    test::RecordingObserver observer;
    MidiRecorder& recorder = engine.midiRecorder;
    QTemporaryDir dir;

    MidiRecorderTest() {
        auto backend = std::make_unique<LoopbackMidiBackend>();
        backend->addDevice("Synth");
        engine.setMidiBackend(std::move(backend));
        engine.setMidiHost(&host);
        engine.setObserver(&observer);
        test::MapSettings settings;
        settings.values = {{"MidiOutPort0", "Synth"}};
        engine.midiOut.ListMidiOutDevices(&settings);
        recorder.ResetTrackStack();
        // Tracks 0..3 are handed out before InitializeMIDITracks starts the file, so messages on
        // them are recorded; a number popped later is not.
        for (int i = 0; i < 4; ++i) recorder.PopTrackNumber();
        recorder.RecordFileName = dir.filePath("take.mid").toStdString();
        recorder.Recording = true;
        recorder.InitializeMIDITracks();
    }

    // Always sends on port 0; the track number goes in SendMIDI's last argument.
    void send(int track, int status, int d1 = 0, int d2 = 0) { engine.midiOut.SendMIDI(0, status, d1, d2, track); }
    void endTick() { recorder.advanceRecordingDeltas(); }

    MidiFileContents saved() {
        // On failure the observer's last message says why and is printed with the assertion.
        EXPECT_TRUE(recorder.SaveMidiFile()) << (observer.messages.empty() ? "" : observer.messages.back());
        std::string error;
        auto contents = readMidiFile(recorder.RecordFileName, error);
        EXPECT_TRUE(contents) << error;
        // An unreadable file gives empty contents, so the calling test fails on its own checks.
        return contents.value_or(MidiFileContents{});
    }
};

TEST_F(MidiRecorderTest, DeltasAreTwentyFileTicksPerClockTickAndZeroWithinATick) {
    send(2, 0x90, 60, 100);  // tick 0
    send(2, 0x90, 64, 100);  // same tick
    endTick();
    endTick();
    endTick();
    send(2, 0x80, 60, 0);  // tick 3
    endTick();
    send(2, 0x80, 64, 0);  // tick 4
    endTick();

    const MidiFileContents file = saved();
    EXPECT_EQ(file.format, 1);
    // Format 1, with 480 file ticks per quarter note.
    EXPECT_EQ(file.division, 480);
    ASSERT_EQ(file.tracks.size(), 2u);
    // Track 2 is the only used track, so it becomes file track 1 after the tempo track; the deltas
    // are 0, 0, 3 × 20 = 60 and 20.
    EXPECT_EQ(file.tracks[1], (std::vector<MidiFileEvent>{
                                  {0, {0x90, 60, 100}}, {0, {0x90, 64, 100}}, {60, {0x80, 60, 0}}, {20, {0x80, 64, 0}}}));
}

TEST_F(MidiRecorderTest, TheFileStartsWithItsTempoTrackAndKeepsOnlyTheUsedTracksInOrder) {
    host.tempo = 120;
    // Initializing again after setting the tempo puts tempo 120 into the tempo track.
    recorder.InitializeMIDITracks();
    endTick();
    // Track 3 sends before track 1, yet the file orders used tracks by number; both come after one
    // tick, hence delta 20.
    send(3, 0xB0, 7, 100);
    send(1, 0xC0, 5);

    const MidiFileContents file = saved();
    ASSERT_EQ(file.tracks.size(), 3u);
    EXPECT_EQ(file.tracks[0], (std::vector<MidiFileEvent>{{0, {0xFF, 0x51, 0x07, 0xA1, 0x20}},  // 500,000 us
                                                          {0, {0xFF, 0x58, 4, 2, 24, 8}},
                                                          {0, {0xFF, 0x59, 0, 0}}}));
    EXPECT_EQ(file.tracks[1], (std::vector<MidiFileEvent>{{20, {0xC0, 5}}}));
    EXPECT_EQ(file.tracks[2], (std::vector<MidiFileEvent>{{20, {0xB0, 7, 100}}}));
    // A successful save records the file as the last one, ends the recording and tells the
    // observer once.
    EXPECT_EQ(recorder.LastMidiFile, recorder.RecordFileName);
    EXPECT_FALSE(recorder.Recording);
    EXPECT_EQ(observer.recordingStops, 1);
}

TEST_F(MidiRecorderTest, RecordsOnlyChannelMessagesThatAPortTookOnTracksOfTheFile) {
    // None of these five sends is recorded: a system byte, sysex, a port with no device, a track
    // number popped after the file started, and a muted send.
    send(0, 0xF8);
    engine.midiOut.SendMIDISysEx(0, Bytes{0xF0, 1, 0xF7});
    engine.midiOut.SendMIDI(2, 0x90, 1, 1, 0);  // port without a device
    send(recorder.PopTrackNumber(), 0x90, 2, 2);  // a number handed out after the file started
    engine.midiOut.MidiOutMute = true;
    send(0, 0x90, 3, 3);
    EXPECT_TRUE(saved().tracks.size() == 1u) << "only the tempo track";
}

TEST_F(MidiRecorderTest, ANumberGivenBackIsHandedOutFirstAndTheStackGrowsPastItsFirstSize) {
    recorder.ResetTrackStack();
    EXPECT_EQ(recorder.PopTrackNumber(), 0);
    EXPECT_EQ(recorder.PopTrackNumber(), 1);
    for (std::int16_t n = 0; n < 300; ++n) recorder.PushTrackNumber(n);
    // Numbers come back last in, first out.
    for (std::int16_t n = 299; n >= 0; --n) ASSERT_EQ(recorder.PopTrackNumber(), n);
    // After the 300 pushed numbers come back, popping resumes at 2, the next number never handed
    // out.
    EXPECT_EQ(recorder.PopTrackNumber(), 2);
    EXPECT_EQ(recorder.TopTrack, 2);
}

TEST_F(MidiRecorderTest, AFailedSaveKeepsThePreviousFileAndTheRecording) {
    send(0, 0x90, 60, 100);
    ASSERT_TRUE(recorder.SaveMidiFile());
    std::ifstream old(recorder.RecordFileName, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(old)), {});

    recorder.Recording = true;
    // Re-arming and initializing starts a second recording in memory.
    recorder.InitializeMIDITracks();
    send(1, 0x90, 61, 100);
    const std::string good = recorder.RecordFileName;
    // The subdirectory does not exist, so writing fails.
    recorder.RecordFileName = dir.filePath("missing/take.mid").toStdString();
    EXPECT_FALSE(recorder.SaveMidiFile());
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_NE(observer.messages[0].find("missing/take.mid"), std::string::npos);
    std::ifstream again(good, std::ios::binary);
    // The earlier file is byte for byte unchanged.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);

    recorder.RecordFileName = good;  // saving again writes the same recording
    const MidiFileContents file = saved();
    ASSERT_EQ(file.tracks.size(), 2u);
    // Only the second recording's note is saved, at delta 0, so the failed attempt kept the
    // recording intact.
    EXPECT_EQ(file.tracks[1], (std::vector<MidiFileEvent>{{0, {0x90, 61, 100}}}));
}

TEST_F(MidiRecorderTest, AnIndependentReaderAcceptsTheRecordedFile) {
    send(0, 0x90, 60, 100);
    send(0, 0xE0, 0, 64);
    endTick();
    send(3, 0xC2, 7);
    endTick();
    send(0, 0x80, 60, 0);
    ASSERT_TRUE(recorder.SaveMidiFile());
    const std::string csv = dir.filePath("take.csv").toStdString();
    // midicsv must be on the path; its output shows absolute times, so the note-off and End_track
    // appear at 40 after two ticks.
    const std::string command = "midicsv '" + recorder.RecordFileName + "' '" + csv + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    // Pitch bend data 0, 64 reads as 64 × 128 = 8192, and track 3's program change comes one tick
    // in, at 20.
    const std::string expected =
        "0, 0, Header, 1, 3, 480\n"
        "1, 0, Start_track\n"
        "1, 0, Tempo, 500000\n"
        "1, 0, Time_signature, 4, 2, 24, 8\n"
        "1, 0, Key_signature, 0, \"major\"\n"
        "1, 0, End_track\n"
        "2, 0, Start_track\n"
        "2, 0, Note_on_c, 0, 60, 100\n"
        "2, 0, Pitch_bend_c, 0, 8192\n"
        "2, 40, Note_off_c, 0, 60, 0\n"
        "2, 40, End_track\n"
        "3, 0, Start_track\n"
        "3, 20, Program_c, 2, 7\n"
        "3, 20, End_track\n"
        "0, 0, End_of_file\n";
    EXPECT_EQ(text.str(), expected);
}

}  // namespace
}  // namespace veltmark
