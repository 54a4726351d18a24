/*
 * Checks the MIDI Voice module. It shares the KeyNotes inputs with Key Out and adds channel
 * settings, stored in a seven-input KeyRecord per snapshot. A new voice introduces itself once,
 * with volume, program, pan and modulation. A reset resends the same settings minus volume on each
 * update it lasts. Within one update, changed settings go out before notes. The tests also cover
 * the program name lookup through the slot's bank, channel changes, snapshot recall, reloading by
 * Top position, stop, and the order against Chan Out in one tick.
 */
#include "modules/midi/MIDIChan.h"
#include "modules/midi/MIDIVoice.h"
#include "support/MidiModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::Messages;

struct MidiVoiceTest : test::MidiModuleFixture {
    MIDIVoice& voices = type<MIDIVoice>(TypeId::MIDIVoice);
    MIDIVoiceInstance& voice = create<MIDIVoice>(TypeId::MIDIVoice);

    // Takes the introduction of a new voice out of the way.
    void introduced() {
        tick();
        sent();
    }
};

TEST_F(MidiVoiceTest, ANewVoiceIntroducesItselfWithVolumeProgramPanAndModulationOnce) {
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 7, 112}, {0xC0, 0}, {0xB0, 10, 64}, {0xB0, 1, 0}}));
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(MidiVoiceTest, AChangedProgramIsSentOnceAndShownWithTheNameFromTheSlotsBank) {
    // Program names are indexed as program*128 + bank; ChannelBank maps slot 0 to bank 2, so
    // program 6 is shown with bank 2.
    engine.utilities.ProgramNames[6 * 128 + 2] = "Bank 2 Program 6";
    engine.utilities.ChannelBank[0] = 2;
    voice.connectInput(MIDIVoiceInstance::kProgram, val(0));
    // Program 5 is already in place before the introduction, so only the change to 6 produces a
    // program change, and only once.
    level(0, 5);
    introduced();
    level(0, 6);
    EXPECT_EQ(tickSent(), (Messages{{0xC0, 6}}));
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(voice.voice.ShownProgram, 6);
    EXPECT_EQ(voice.voice.ShownBank, 2);
}

TEST_F(MidiVoiceTest, AResetResendsProgramPanAndModulationButNotVolume) {
    introduced();
    engine.timers.ResetPending = true;
    EXPECT_EQ(tickSent(), (Messages{{0xC0, 0}, {0xB0, 10, 64}, {0xB0, 1, 0}}));
    EXPECT_EQ(tickSent(), (Messages{{0xC0, 0}, {0xB0, 10, 64}, {0xB0, 1, 0}})) << "every update of the reset";
    engine.timers.ResetPending = false;
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(MidiVoiceTest, SettingsGoBeforeTheNotesOfTheSameUpdate) {
    voice.connectInput(KeyNotes::kClock, val(0));
    voice.connectInput(MIDIVoiceInstance::kPan, val(1));
    introduced();
    level(0, 127);
    level(1, 20);
    engine.timers.RunStarted = true;
    // With Clock high during a run start, pan 20 goes out before note-on 64 at velocity 127, the
    // values used while Note and Velocity are unconnected.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 10, 20}, {0x90, 64, 127}}));
    engine.timers.RunStarted = false;
}

TEST_F(MidiVoiceTest, AChosenChannelEndsTheNoteOnTheOldOneAndIntroducesTheVoiceOnTheNew) {
    voice.connectInput(KeyNotes::kClock, val(0));
    introduced();
    level(0, 127);
    engine.timers.RunStarted = true;
    tick();
    engine.timers.RunStarted = false;
    EXPECT_EQ(sent(), (Messages{{0x90, 64, 127}}));

    // Choosing slot 3 ends note 64 on channel 1 at once. After ResetPending is cleared, the next
    // tick introduces the voice on channel 4 (status 0xB3).
    voice.chooseChannel(3);
    EXPECT_EQ(sent(), (Messages{{0x80, 64, 0}}));
    engine.timers.ResetPending = false;
    EXPECT_EQ(tickSent(), (Messages{{0xB3, 7, 112}, {0xC3, 0}, {0xB3, 10, 64}, {0xB3, 1, 0}}));
    level(0, 0);
    EXPECT_EQ(tickSent(), (Messages{{0x83, 64, 0}})) << "the next note-off goes to the new channel";
}

TEST_F(MidiVoiceTest, ARecalledChannelSendsNothingUntilAValueChanges) {
    introduced();
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    // setSlot changes only the live slot and stores it in snapshot 1. Recalling snapshots then
    // switches between 0 and 9 without sending anything.
    voice.out.setSlot(9);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(voice.out.slot(), 0);
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(voice.out.slot(), 9);
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(MidiVoiceTest, AVoiceLoadedFromAFileIntroducesItselfOnlyWhenItWasSavedAtTheTop) {
    create<MIDIVoice>(TypeId::MIDIVoice);
    // Only the voice saved with Top 0 sends an introduction after reload; the one at Top 600 keeps
    // its default slot 1 and stays silent.
    voices.at(0)->Top = 0;
    voices.at(1)->Top = 600;
    lists.PatchStoreAll();
    ASSERT_EQ(voices.CountForSave(), 2);
    const std::vector<std::uint8_t> section = test::sectionBytes(voices, 2);

    lists.ClearPatch();
    sent();
    engine.timers.SnapshotCount = 1;
    test::loadSection(voices, section, 2);
    lists.RelinkAll();
    lists.PatchChangeAll();
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 7, 112}, {0xC0, 0}, {0xB0, 10, 64}, {0xB0, 1, 0}}));
    EXPECT_EQ(sent(1), Messages{}) << "slot 1 (channel 2) starts from the values it would send";
    EXPECT_EQ(voices.at(1)->out.slot(), 1);
}

TEST_F(MidiVoiceTest, AStopEndsNote64WhenNothingWasPlayedAndSendsNoSettings) {
    // The stop ends the initial note 64 but leaves Resend set, so the introduction is still sent
    // on a later normal update.
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), (Messages{{0x80, 64, 0}}));
    EXPECT_TRUE(voice.Resend) << "the introduction waits for a normal update";
}

TEST_F(MidiVoiceTest, ABankChosenByChanOutInTheSameTickNamesTheProgram) {
    MIDIChanInstance& chan = create<MIDIChan>(TypeId::MIDIChan);
    chan.connectInput(MIDIChanInstance::kBank, constant(3));
    voice.connectInput(MIDIVoiceInstance::kProgram, constant(9));
    const Messages got = tickSent();
    ASSERT_GE(got.size(), 10u);
    // Chan Out's bank select comes at index 1, ahead of the voice's own messages. The voice's
    // program change comes at index 9, and it already shows bank 3 in the same tick.
    EXPECT_EQ(got[1], (test::Bytes{0xB0, 32, 3})) << "Chan Out goes first";
    EXPECT_EQ(got[9], (test::Bytes{0xC0, 9}));
    EXPECT_EQ(voice.voice.ShownBank, 3);
}

TEST_F(MidiVoiceTest, ARecordHasSevenInputsPerSnapshot) {
    // Seven inputs per snapshot: entry 7*5 + kVelocity is snapshot 5's velocity, at default
    // position 1 and named " On (127)".
    EXPECT_EQ(test::recordBytes(KeyRecord<7>{}), 3860u);
    const KeyRecord<7>& r = voices.Recs[0];
    EXPECT_EQ(r.In.Pos[7 * 5 + KeyNotes::kVelocity], 1);
    EXPECT_EQ(r.In.Name[7 * 5 + KeyNotes::kVelocity], " On (127)");
}

}  // namespace
}  // namespace veltmark
