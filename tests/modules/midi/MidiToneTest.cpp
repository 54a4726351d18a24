/*
 * Checks the MIDI Tone module, which turns a scale step, root and octave into a MIDI note plus a
 * pitch bend. It reads these through a tuning table: entry 127 holds the step count minus one,
 * entries from 0 hold each step's semitones, and entries from 64 hold each step's bend. setTable
 * writes such a table. play forces one note-on by setting RunStarted with the Clock held at 127,
 * then returns the note it played. The tests cover the controller messages a new or reset tone
 * sends, octave clamping, tables with one step or too many steps, root, bend, velocity 0, stop,
 * legato, unload and the saved record.
 */
#include "modules/midi/MIDITone.h"
#include "support/MidiModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::Messages;
using Input = MIDIToneInstance::Input;

// A MIDI Tone on slot 0 with Note, Root and Octave from Val-1 .. Val-3, tuning table 5, velocity 100.
// Table 5 is the major scale of the examples: seven steps, no bend.
struct MidiToneTest : test::MidiModuleFixture {
    MIDITone& tones = type<MIDITone>(TypeId::MIDITone);
    MIDIToneInstance& tone = create<MIDITone>(TypeId::MIDITone);
    TableSet& tuning = engine.tables.Tuning;

    MidiToneTest() {
        tone.connectInput(Input::kNote, val(0));
        tone.connectInput(Input::kRoot, val(1));
        tone.connectInput(Input::kOctave, val(2));
        tone.connectInput(Input::kTuning, constant(5));
        tone.connectInput(Input::kVelocity, constant(100));
        // Table 5 is a seven-step major scale with bend entry 1 on every step; entry 127 gets 6.
        setTable(5, {0, 2, 4, 5, 7, 9, 11}, 1);
        // A new tone sends its introduction messages on the first update; they are discarded so
        // the tests start from silence.
        tick();  // the introduction
        sent();
    }

    void setTable(int t, std::vector<int> semitones, int bend) {
        // Entry 127 is the number of steps minus one: 6 for a seven-entry scale, 0 for a one-entry
        // table.
        tuning.value(t, 127) = static_cast<std::uint8_t>(semitones.size() - 1);
        for (std::size_t j = 0; j < semitones.size(); ++j) {
            tuning.value(t, static_cast<int>(j)) = static_cast<std::uint8_t>(semitones[j]);
            tuning.value(t, 64 + static_cast<int>(j)) = static_cast<std::uint8_t>(bend);
        }
    }
    // The note that scale step n plays with this root and octave: one note-on by the run start.
    int play(int n, int root, int octave) {
        level(0, static_cast<std::uint8_t>(n));
        level(1, static_cast<std::uint8_t>(root));
        level(2, static_cast<std::uint8_t>(octave));
        // A constant high Clock together with RunStarted plays without needing an edge; RunStarted
        // is cleared again before returning.
        tone.connectInput(Input::kClock, constant(127));
        engine.timers.RunStarted = true;
        const Messages got = tickSent();
        engine.timers.RunStarted = false;
        for (const auto& m : got)
            if (m[0] == 0x90) return m[1];
        return -1;
    }
};

TEST_F(MidiToneTest, ANewToneSendsVolumeBendRangeProgramPanAndModulation) {
    MIDIToneInstance& second = create<MIDITone>(TypeId::MIDITone);
    // ResetPending is cleared so the tick shows the second tone's full introduction. That is
    // volume 112, the RPN 0 select, a bend range of 1 semitone and 0 cents, program 0, pan 64 and
    // modulation 0. The update after sends nothing.
    second.chooseChannel(0);
    engine.timers.ResetPending = false;
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 7, 112},
                                    {0xB0, 101, 0},
                                    {0xB0, 100, 0},
                                    {0xB0, 6, 1},
                                    {0xB0, 38, 0},
                                    {0xC0, 0},
                                    {0xB0, 10, 64},
                                    {0xB0, 1, 0}}));
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(MidiToneTest, AResetSendsTheBendRangeProgramPanAndModulationButNotVolume) {
    // A reset sends the same sequence as the introduction, minus the volume message.
    engine.timers.ResetPending = true;
    EXPECT_EQ(tickSent(),
              (Messages{{0xB0, 101, 0}, {0xB0, 100, 0}, {0xB0, 6, 1}, {0xB0, 38, 0}, {0xC0, 0}, {0xB0, 10, 64}, {0xB0, 1, 0}}));
    engine.timers.ResetPending = false;
}

TEST_F(MidiToneTest, StepNineOfASevenStepScaleInOctaveFourIsNote64WithoutBend) {
    // Step 9 of seven steps is step 2, which is 4 semitones, one octave up from 4. That gives note
    // 12*5+4 = 64, and bend entry 1 gives the centre byte 64.
    level(0, 9);
    level(2, 4);
    tone.connectInput(Input::kClock, val(3));
    tick();
    level(3, 127);
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 64}, {0x90, 64, 100}}));
    EXPECT_EQ(tone.ShownStep, 2);
    EXPECT_EQ(tone.ShownOctave, 5);
    level(3, 0);
    EXPECT_EQ(tickSent(), (Messages{{0x80, 64, 0}}));

    // With octave stripping, the extra octave from step 9 is dropped, so the note is 12*4+4 = 52.
    tone.setStripOctaves(true);
    level(3, 127);
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 64}, {0x90, 52, 100}}));
}

TEST_F(MidiToneTest, HighOctavesAreClampedToNote127) {
    std::vector<int> chromatic;
    for (int j = 0; j < 12; ++j) chromatic.push_back(j);
    setTable(5, chromatic, 1);
    // With a chromatic table, octave 9 step 0 is 108 and octave 10 reaches 120..127 for steps
    // 0..7. Steps 8..11 of octave 10 and every step of octave 11 are held at 127.
    EXPECT_EQ(play(0, 0, 9), 108);
    for (int step = 0; step < 8; ++step) EXPECT_EQ(play(step, 0, 10), 120 + step) << step;
    for (int step = 8; step < 12; ++step) EXPECT_EQ(play(step, 0, 10), 127) << step;
    for (int step = 0; step < 12; ++step) EXPECT_EQ(play(step, 0, 11), 127) << step;
}

TEST_F(MidiToneTest, AOneStepTableCountsEveryNoteAsAnOctave) {
    setTable(5, {3}, 1);
    // The expected value adds step 2 and root 1 to octave 1 as whole octaves, then the root's
    // semitone and the single entry 3: 12*4+4 = 52. Step 9 at octave 3 goes past 127 and is
    // clamped.
    EXPECT_EQ(play(2, 1, 1), 12 * (2 + 1 + 1) + 1 + 3);
    EXPECT_EQ(play(9, 0, 3), 127);
}

TEST_F(MidiToneTest, TheRootTransposesInSemitonesAndCountsInStepsForTheDisplay) {
    // Root 2 adds two semitones to the note (50), while the shown step counts the root as two
    // scale steps (step 2).
    EXPECT_EQ(play(0, 2, 4), 12 * 4 + 2);
    EXPECT_EQ(tone.ShownStep, 2);
    EXPECT_EQ(tone.ShownOctave, 4);
}

TEST_F(MidiToneTest, TheBendOfAStepIsItsEntryPlus63) {
    // Bend entry 33 plus 63 gives the bend byte 96; step 3 is 5 semitones, so the note is 12*4+5 =
    // 53. ShownBend keeps the raw 33.
    tuning.value(5, 64 + 3) = 33;
    level(0, 3);
    level(2, 4);
    tone.connectInput(Input::kClock, constant(127));
    engine.timers.RunStarted = true;
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 96}, {0x90, 53, 100}}));
    engine.timers.RunStarted = false;
    EXPECT_EQ(tone.ShownBend, 33);
}

TEST_F(MidiToneTest, ATableClaimingTooManyStepsIsReadWithinItselfAndBendsStayMidiBytes) {
    tuning.value(127, 127) = 200;  // would be 201 steps
    for (int e = 0; e < 127; ++e) tuning.value(127, e) = 120;
    tone.connectInput(Input::kTuning, constant(127));
    level(0, 127);
    level(2, 0);
    tone.connectInput(Input::kClock, constant(127));
    engine.timers.RunStarted = true;
    // 64 steps: step 127 mod 64 = 63 plays entry 63, bends by entry 127 (the 200 itself), octave 1.
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 127}, {0x90, 127, 100}}));
    engine.timers.RunStarted = false;
    EXPECT_EQ(tone.ShownBend, 200);
}

TEST_F(MidiToneTest, Velocity0SendsNothingAndLeavesNoNoteOffDue) {
    tone.connectInput(Input::kVelocity, constant(0));
    // At velocity 0 neither edge sends anything, and the later stop sends no note-off either.
    tone.connectInput(Input::kClock, val(3));
    level(3, 0);
    tick();
    sent();
    level(3, 127);
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(tone.LastVelocity, 0);
    level(3, 0);
    EXPECT_EQ(tickSent(), Messages{});
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), Messages{});
}

TEST_F(MidiToneTest, AStopBeforeAnyNoteEndsNote64) {
    // Before any note has played, the last note is 64, so the stop ends note 64.
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), (Messages{{0x80, 64, 0}}));
}

TEST_F(MidiToneTest, LegatoPlaysTheNewStepOneUpdateAfterEndingTheOld) {
    tone.setLegato(true);
    level(2, 4);
    level(0, 9);
    // Traced: update 1 ends the initial note 64, update 2 bends and plays step 9 (64), and update
    // 3 is silent. Step 10 is 5 semitones, so update 5 plays 65 after update 4 ends 64.
    EXPECT_EQ(tickSent(), (Messages{{0x80, 64, 0}}));  // the initial last note
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 64}, {0x90, 64, 100}}));
    EXPECT_EQ(tickSent(), Messages{});
    level(0, 10);
    EXPECT_EQ(tickSent(), (Messages{{0x80, 64, 0}}));
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0, 64}, {0x90, 65, 100}}));
}

TEST_F(MidiToneTest, DeletingTheToneEndsItsNote) {
    // Step 9 at octave 4 plays 64, which Unload then ends.
    play(9, 0, 4);
    tones.Unload(tone.mID);
    EXPECT_EQ(sent(), (Messages{{0x80, 64, 0}}));
}

TEST_F(MidiToneTest, ARecordKeepsBothSwitchesAndItsReservedBytes) {
    // A ToneRecord is 5140 bytes. Legato, octave stripping and reserved byte 9 survive a store,
    // clear and load, and saving again gives the same bytes.
    EXPECT_EQ(test::recordBytes(ToneRecord{}), 5140u);
    tone.setLegato(true);
    tone.setStripOctaves(true);
    tones.Recs[0].Reserved[9] = 0x5A;
    lists.PatchStoreAll();
    const std::vector<std::uint8_t> section = test::sectionBytes(tones, 1);
    lists.ClearPatch();
    engine.timers.SnapshotCount = 1;
    test::loadSection(tones, section, 1);
    lists.PatchChangeAll();
    EXPECT_TRUE(tones.at(0)->Legato);
    EXPECT_TRUE(tones.at(0)->StripOctaves);
    EXPECT_EQ(test::sectionBytes(tones, 1), section);
}

}  // namespace
}  // namespace veltmark
