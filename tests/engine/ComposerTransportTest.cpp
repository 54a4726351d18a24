// The play list composer driven by a manual clock: the transport, the whole-note step and timed recording.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/ComposerPlayList.h"
#include "engine/ComposerTransport.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "platform/MidiFileReader.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"
#include "support/ProbeType.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A patch with one value module and four snapshots: 0 "AutoSave" at level 0, then levels 10, 20, 30.
struct ComposerTest : ::testing::Test, test::ManualEngine {
    // Members are initialised in declaration order, so the value type is installed and one
    // loopback output is opened before composer is built on engine.
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine, 1);
    ComposerTransport composer{engine};
    PlayList& list = engine.settings.playList;
    // The tests read the composer's sources from this bus: Begin, End, Run and Stop, each seen at
    // 0 or 127.
    std::array<std::uint8_t, kBusSize>& bus = engine.modLists.ValueBus;
    Timers& timers = engine.timers;

    // Each StoreNewSnapshot takes the level set just before it, so snapshot k holds level 10 * k
    // and level() shows which snapshot was last recalled; the constructor then goes back to
    // snapshot 0 and sets up a new patch.
    ComposerTest() {
        value.Create();
        Snapshots::doPatchAuto(engine);
        for (std::uint8_t level : {10, 20, 30}) {
            value.at(0)->level = level;
            Snapshots::StoreNewSnapshot(engine, "Level");
        }
        timers.CurrentSnapshot = 0;
        Snapshots::SetNewPatch(engine);
    }

    // Steps of (snapshot, measures), Begin on the first and End on the last.
    void playList(std::vector<std::pair<int, int>> steps) {
        // SongMeasures holds the count less one, so the step {3, 3} stores 3 in SongSnapshot and 2
        // in SongMeasures; entries past the given steps keep what they held.
        for (std::size_t k = 0; k < steps.size(); ++k) {
            list.SongSnapshot[k] = static_cast<std::uint8_t>(steps[k].first);
            list.SongMeasures[k] = static_cast<std::int16_t>(steps[k].second - 1);
        }
        // SongSteps and SongEnd both take the last index, so three steps give 2.
        list.SongSteps = list.SongEnd = static_cast<std::int16_t>(steps.size() - 1);
        list.SongBegin = 0;
    }

    // Every call the tests make straight into the composer goes through here and runs with
    // engine.mutex held.
    template <class F>
    void locked(F f) {
        std::lock_guard lock(engine.mutex);
        f();
    }
    void play() { locked([&] { composer.btnPlay_Click(); }); }
    void on() { locked([&] { composer.ComposerOn(); }); }
    // Play zeroes the clocks, so its first tick is a whole note; then one comes every 96 ticks.
    void wholeNote(int n) { ticks(n == 1 ? 1 : kTicksPerMeasure); }
    int level() { return value.at(0)->level; }
    // Drains output 0, so each call returns only the messages sent since the previous call.
    std::vector<Bytes> sent() {
        std::vector<Bytes> bytes;
        for (const MidiMessage& m : ports.sentMessages(test::outName(0))) bytes.push_back(m.bytes);
        ports.clearSent(test::outName(0));
        return bytes;
    }
};

TEST_F(ComposerTest, APlayListOfThreeSnapshotsRecallsEachOnTheWholeNoteThatStartsItsStep) {
    // Three steps give 2 + 1 + 3 = 6 measures.
    playList({{1, 2}, {2, 1}, {3, 3}});
    on();
    play();
    EXPECT_EQ(level(), 10) << "Play recalls the first step at once";
    EXPECT_EQ(composer.TotalMeasures, 6);

    // Expected values at each whole note: two measures of snapshot 1 with Begin up, one of
    // snapshot 2, three of snapshot 3 with End up, then a seventh whole note past the list where
    // everything falls and snapshot 3 stays current.
    struct Note {
        int snapshot;
        std::uint8_t begin, end, run;
    } notes[] = {{1, 127, 0, 127}, {1, 127, 0, 127}, {2, 0, 0, 127}, {3, 0, 127, 127},
                 {3, 0, 127, 127}, {3, 0, 127, 127}, {3, 0, 0, 0}};
    for (int n = 1; n <= 7; ++n) {
        const Note& e = notes[n - 1];
        // Checking one tick early shows that each change lands on the whole note itself and not
        // before it.
        if (n > 1) {
            ticks(kTicksPerMeasure - 1);
            EXPECT_EQ(timers.CurrentSnapshot, notes[n - 2].snapshot) << "one tick before whole note " << n;
            ticks(1);
        } else {
            wholeNote(1);
        }
        EXPECT_EQ(timers.CurrentSnapshot, e.snapshot) << "whole note " << n;
        EXPECT_EQ(level(), e.snapshot * 10) << "whole note " << n;
        EXPECT_EQ(bus[Source::Begin], e.begin) << "whole note " << n;
        EXPECT_EQ(bus[Source::End], e.end) << "whole note " << n;
        EXPECT_EQ(bus[Source::Run], e.run) << "whole note " << n;
    }
    // The whole note after the sixth measure stops the list, raises Stop and sets PlayFromBegin,
    // with MeasureNumber left at the total of 6.
    EXPECT_TRUE(composer.stopPressed);
    EXPECT_EQ(bus[Source::Stop], 127);
    EXPECT_TRUE(composer.PlayFromBegin);
    EXPECT_EQ(composer.MeasureNumber, 6);
}

TEST_F(ComposerTest, WithBeginAndEndOnOneStepOfOneMeasureEndNeverRisesAndBeginOutlivesTheStop) {
    playList({{1, 1}});
    on();
    play();
    EXPECT_EQ(composer.MeasuresShown, 1);
    // With Begin and End on the same step only Begin rises, and it is still 127 after the second
    // whole note stops the list and drops Run.
    wholeNote(1);
    EXPECT_EQ(bus[Source::Begin], 127);
    EXPECT_EQ(bus[Source::End], 0);
    EXPECT_TRUE(composer.playPressed);
    wholeNote(2);
    EXPECT_TRUE(composer.stopPressed);
    EXPECT_EQ(bus[Source::Begin], 127);
    EXPECT_EQ(bus[Source::End], 0);
    EXPECT_EQ(bus[Source::Run], 0);
}

TEST_F(ComposerTest, PlayGivesATimedRunTotalTimesNinetySixTicksLessOne) {
    // 40 steps of 999 measures: a total past what 16 bits hold.
    playList(std::vector<std::pair<int, int>>(40, {1, 999}));
    on();
    play();
    EXPECT_EQ(composer.TotalMeasures, 39960);
    // 39960 * 96 - 1 = 3836159 ticks, far above 65535, so the last tick of the last measure is the
    // one that spends the budget.
    EXPECT_EQ(timers.RunBudget, 39960 * 96 - 1);
}

// A module that plays a note on every quarter note while "~ Run" is on, on its own recording track.
struct RecordingRunTest : ComposerTest {
    // notes is initialised after every ComposerTest member, so createNotes can already use engine,
    // bus and timers.
    test::ProbeInstance& notes = createNotes();
    QTemporaryDir dir;

    test::ProbeInstance& createNotes() {
        auto& type = test::install<test::ProbeType>(engine, TypeId::Radio);
        type.Create();
        engine.midiRecorder.ResetTrackStack();
        // The popped number is captured by the lambda below, so every note the probe sends goes to
        // that recording track.
        const int track = engine.midiRecorder.PopTrackNumber();
        test::ProbeInstance& probe = *type.at(0);
        // Runs on each module pass: nothing while Run is 0, otherwise a note-on when
        // DurationCount[24] is 0 and its note-off when it is 12.
        probe.onUpdate = [this, track] {
            if (bus[Source::Run] == 0) return;
            if (timers.DurationCount[24] == 0) engine.midiOut.SendMIDI(0, 0x90, 60, 100, track);
            if (timers.DurationCount[24] == 12) engine.midiOut.SendMIDI(0, 0x80, 60, 0, track);
        };
        return probe;
    }
    // The take lives in the temporary directory, which QTemporaryDir removes with the fixture.
    std::string file() const { return dir.filePath(QStringLiteral("take.mid")).toStdString(); }
};

TEST_F(RecordingRunTest, ARecordedRunEndsOnItsBudgetAndSavesAFileBothReadersAccept) {
    engine.midiRecorder.RecordFileName = file();
    // Two measures give a budget of 2 * 96 - 1 = 191 ticks.
    playList({{1, 2}});
    on();
    locked([&] { composer.btnRecord_Click(); });
    EXPECT_TRUE(composer.RecordArmed);
    EXPECT_TRUE(composer.stopPressed) << "arming stops first";
    play();
    EXPECT_TRUE(composer.recordingLamp);
    EXPECT_EQ(timers.RunBudget, 191);

    ticks(190);
    EXPECT_EQ(bus[Source::Run], 127);
    ticks(1);  // tick 190 spends the budget: the last tick of the last measure
    EXPECT_EQ(bus[Source::Run], 0);
    EXPECT_EQ(bus[Source::Stop], 127);
    // One tick later the file is still not written: saving waits for the composer to stop.
    ticks(1);
    EXPECT_FALSE(std::filesystem::exists(file()));
    ticks(1);  // the whole note after the run stops the composer, which saves
    EXPECT_TRUE(composer.stopPressed);
    EXPECT_FALSE(composer.RecordArmed);
    EXPECT_FALSE(composer.recordingLamp);
    EXPECT_FALSE(engine.midiRecorder.Recording);
    EXPECT_EQ(engine.midiRecorder.LastMidiFile, file());

    std::string error;
    const auto contents = readMidiFile(file(), error);
    ASSERT_TRUE(contents) << error;
    // Track 1 holds the probe's notes; the test does not look inside track 0.
    ASSERT_EQ(contents->tracks.size(), 2u);
    const auto& track = contents->tracks[1];
    ASSERT_EQ(track.size(), 16u) << "eight quarter notes in two measures";
    EXPECT_EQ(track[0], (MidiFileEvent{0, {0x90, 60, 100}}));
    // Each event after the first comes 240 later, half of the file's 480 per quarter note: on,
    // off, on, off through two measures.
    for (std::size_t k = 1; k < track.size(); ++k) EXPECT_EQ(track[k].delta, 240u) << k;

    const std::string csv = dir.filePath(QStringLiteral("take.csv")).toStdString();
    // midicsv must be on the PATH; it turns the file into text so a second reader checks the
    // header and the timing.
    const std::string command = "midicsv '" + file() + "' '" + csv + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    // Format 1, two tracks, 480 per quarter note; the last note-off lies at 15 * 240 = 3600 on the
    // track midicsv numbers 2.
    EXPECT_NE(text.str().find("0, 0, Header, 1, 2, 480"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("2, 3600, Note_off_c, 0, 60, 0"), std::string::npos) << text.str();
}

TEST_F(RecordingRunTest, PauseDisarmsRecordWithoutStoppingOrSaving) {
    engine.midiRecorder.RecordFileName = file();
    // Four measures, so the pause after 30 ticks falls well inside the run.
    playList({{1, 4}});
    on();
    locked([&] { composer.btnRecord_Click(); });
    play();
    ticks(30);
    locked([&] { composer.btnPause_Click(); });
    EXPECT_TRUE(composer.pausePressed);
    EXPECT_FALSE(composer.stopPressed);
    EXPECT_FALSE(composer.RecordArmed);
    EXPECT_FALSE(engine.midiRecorder.Recording);
    EXPECT_FALSE(composer.PlayFromBegin);
    const int measure = composer.MeasureNumber;
    // 200 ticks span at least two whole notes, which a playing list would have counted.
    ticks(200);
    EXPECT_EQ(composer.MeasureNumber, measure) << "paused: whole notes do not count";
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(ComposerTest, TransportButtonsIgnoreASecondPressAndSendTheirRemoteBytes) {
    engine.midiOut.RemoteSend = true;
    playList({{1, 1}, {2, 1}});
    on();
    // Stop and Pause send 0xFC, MIDI Stop; Play sends 0xFA, Start, after Stop and 0xFB, Continue,
    // after Pause; a second press of the same button sends nothing.
    struct Press {
        const char* what;
        void (ComposerTransport::*button)();
        Bytes sent;
    } presses[] = {
        {"Stop", &ComposerTransport::btnStop_Click, {0xFC}},
        {"Stop again", &ComposerTransport::btnStop_Click, {}},
        {"Play after Stop starts from the beginning", &ComposerTransport::btnPlay_Click, {0xFA}},
        {"Play again", &ComposerTransport::btnPlay_Click, {}},
        {"Pause", &ComposerTransport::btnPause_Click, {0xFC}},
        {"Pause again", &ComposerTransport::btnPause_Click, {}},
        {"Play after Pause continues", &ComposerTransport::btnPlay_Click, {0xFB}},
    };
    // Discards whatever switching on sent, so each check sees only its own press.
    sent();
    for (const Press& p : presses) {
        // Calls the chosen button through its member pointer.
        locked([&] { (composer.*p.button)(); });
        const std::vector<Bytes> bytes = sent();
        EXPECT_EQ(bytes, p.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{p.sent}) << p.what;
    }
}

TEST_F(ComposerTest, RemoteButtonsReachTheTransportThroughMidiInput) {
    playList({{1, 1}, {2, 1}});
    on();
    // RemoteButtons takes a number: 137 presses Play, 138 Pause, and both 131 and 140 press Stop.
    struct Case {
        std::int16_t value;
        bool play, pause, stop;
    } cases[] = {{137, true, false, false}, {138, false, true, false}, {131, false, false, true},
                 {140, false, false, true}};
    for (const Case& c : cases) {
        locked([&] { engine.ownMidiHost.RemoteButtons(c.value); });
        EXPECT_EQ(composer.playPressed, c.play) << c.value;
        EXPECT_EQ(composer.pausePressed, c.pause) << c.value;
        EXPECT_EQ(composer.stopPressed, c.stop) << c.value;
    }
}

TEST_F(ComposerTest, WithProgramChangesChoosingSnapshotsWholeNotesNeitherCountNorStep) {
    playList({{1, 1}, {2, 1}});
    on();
    play();
    // Play has already recalled snapshot 1 when RunPrgChg is set.
    engine.midiIn.RunPrgChg = true;
    wholeNote(1);
    wholeNote(2);
    // MeasureNumber keeps the value Play gave it and the step does not move.
    EXPECT_EQ(composer.MeasureNumber, -1);
    EXPECT_EQ(list.SongStep, 0);
    EXPECT_EQ(timers.CurrentSnapshot, 1);
}

TEST_F(ComposerTest, SwitchingOnAndOffSetsRunAndStop) {
    on();
    EXPECT_EQ(bus[Source::Run], 127) << "neither Pause nor Stop pressed";
    EXPECT_EQ(bus[Source::Stop], 0);
    // Stop comes first, so the composer is later switched back on with Stop pressed.
    locked([&] { composer.btnStop_Click(); });
    locked([&] { composer.ComposerOff(true); });
    EXPECT_FALSE(composer.ComposerIsOn);
    EXPECT_EQ(bus[Source::Run], 127) << "follows the toolbar's Run/Stop";
    on();
    EXPECT_EQ(bus[Source::Run], 0) << "Stop pressed";
    EXPECT_EQ(bus[Source::Stop], 127);

    play();
    locked([&] { composer.ComposerOff(false); });
    EXPECT_TRUE(composer.pausePressed) << "switching off pauses a playing list";
    EXPECT_EQ(bus[Source::Run], 0);
    const int measure = composer.MeasureNumber;
    // 300 ticks hold three whole notes.
    ticks(300);
    EXPECT_EQ(composer.MeasureNumber, measure) << "switched off: whole notes do nothing";
}

TEST_F(ComposerTest, TheHighlightThatEditingMovesMakesItsStepCurrentUnlessRunning) {
    playList({{1, 1}, {2, 3}, {3, 5}});
    locked([&] {
        composer.WakeUp();
        EXPECT_EQ(composer.HighlightStep, 0);
        EXPECT_EQ(timers.CurrentSnapshot, 1) << "the Begin step is recalled";
        EXPECT_EQ(composer.HighlightSnapshot, 1);

        // Deleting step 2 leaves the steps of snapshots 1 and 2, of 1 and 3 measures; the
        // highlight moves to step 1, which becomes current and shows 3 measures.
        composer.ChooseStep(2);
        EXPECT_EQ(composer.Delete(), PlayListEdit::Done);
        EXPECT_EQ(composer.HighlightStep, 1) << "deleting the last step highlights the one before";
        EXPECT_EQ(list.SongStep, 1);
        EXPECT_EQ(timers.CurrentSnapshot, 2);
        EXPECT_EQ(composer.MeasuresShown, 3);

        // MoveUp swaps the highlighted step with the one above, and the highlight follows it to 0.
        EXPECT_EQ(composer.MoveUp(), PlayListEdit::Done);
        EXPECT_EQ(composer.HighlightStep, 0);
        EXPECT_EQ(list.SongSnapshot[0], 2);
        EXPECT_EQ(composer.UpdateMeasures("x"), PlayListEdit::Unchanged);
        // 12 measures are stored as 11; with the other step's 1 the total is 13.
        EXPECT_EQ(composer.UpdateMeasures("12"), PlayListEdit::Done);
        EXPECT_EQ(list.SongMeasures[0], 11);
        EXPECT_EQ(composer.TotalMeasures, 13);

        composer.ChooseSnapshot(3);
        // Insert puts snapshot 3 at the highlighted step 0, so the list has three steps and End
        // moves to index 2.
        EXPECT_EQ(composer.Insert(), PlayListEdit::Done);
        EXPECT_EQ(list.SongSnapshot[0], 3);
        EXPECT_EQ(list.SongEnd, 2);
        // Add appends a fourth step and End follows to index 3.
        EXPECT_EQ(composer.Add(), PlayListEdit::Done);
        EXPECT_EQ(list.SongSteps, 3);
        EXPECT_EQ(list.SongEnd, 3);
    });
    play();
    locked([&] {
        const int step = list.SongStep;
        // Play has recalled snapshot 3, the step inserted at 0; while running, choosing a step or
        // a snapshot changes neither.
        composer.ChooseStep(2);
        composer.ChooseSnapshot(2);
        EXPECT_EQ(list.SongStep, step) << "choosing does nothing while running";
        EXPECT_EQ(timers.CurrentSnapshot, 3);
    });
}

TEST_F(ComposerTest, EditsThatLackTheirSelectionOrRoomChangeNothing) {
    locked([&] {
        // With no snapshots WakeUp finds none to highlight, so Add has nothing to add, and the
        // list's single step can neither be deleted nor moved.
        timers.SnapshotCount = 0;
        composer.WakeUp();
        EXPECT_EQ(composer.HighlightSnapshot, -1);
        EXPECT_EQ(composer.Add(), PlayListEdit::Unchanged) << "no snapshot";
        EXPECT_EQ(composer.Delete(), PlayListEdit::Unchanged) << "the only step";
        EXPECT_EQ(composer.MoveUp(), PlayListEdit::Unchanged);
        EXPECT_EQ(composer.MoveDown(), PlayListEdit::Unchanged);

        timers.SnapshotCount = 4;
        composer.ChooseSnapshot(2);
        // The list starts with one step, so kPlayListSteps - 1 Adds fill it.
        for (int k = 1; k < kPlayListSteps; ++k) ASSERT_EQ(composer.Add(), PlayListEdit::Done);
        EXPECT_EQ(composer.Add(), PlayListEdit::ListFull);
        EXPECT_EQ(composer.Insert(), PlayListEdit::ListFull);
        EXPECT_EQ(list.SongSteps, kPlayListSteps - 1);
    });
}

}  // namespace
}  // namespace veltmark
