/*
 * Checks the panels of the MIDI output types, mostly Key Out, while a note is already sounding.
 * SetUp creates one Key, Voice, Tone and Chan Out, feeds the Key Out a clock of 127 and note 60,
 * runs one tick with RunStarted set and then empties the sent log, so each test sees only the
 * messages its own actions cause. The tests check that changing the slot, disabling or deleting
 * the Key Out ends note 60 with a note-off on the port where it began, and that the Voice, Tone
 * and Chan panels show names looked up from the engine's bank and program lists.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRadioButton>

#include "gui/Desktop.h"
#include "gui/PanelCatalog.h"
#include "gui/fChannel.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/GuiTest.h"
#include "modules/Catalog.h"
#include "modules/midi/frmMIDIChan.h"
#include "modules/midi/frmMIDIKey.h"
#include "modules/midi/frmMIDITone.h"
#include "modules/midi/frmMIDIVoice.h"
#include "gui/MidiPanelDesktop.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::Messages;

// A desktop over an engine with the built types and four in-memory output ports; one instance of each
// MIDI output type, the Key Out sounding note 60 on slot 0.
struct MidiPanelsTest : test::MidiPanelDesktop {
    void SetUp() override {
        for (TypeId id : {TypeId::MIDIKey, TypeId::MIDIVoice, TypeId::MIDITone, TypeId::MIDIChan}) engine.type(id)->Create();
        MIDIKeyInstance& key = *keys().at(0);
        key.connectInput(KeyNotes::kClock, source("~ 127"));
        key.connectInput(KeyNotes::kNote, source("~  60"));
        engine.timers.ResetPending = false;
        // RunStarted is raised only around this one tick, so the clock of 127 starts note 60; it
        // is lowered again before any test runs.
        engine.timers.RunStarted = true;
        engine.modLists.ClockTick();
        engine.timers.RunStarted = false;
        // Discards the note-on the tick sent, so each test's sent() holds only the messages its
        // own actions cause.
        sent();
    }

    MIDIKey& keys() { return dynamic_cast<MIDIKey&>(*engine.type(TypeId::MIDIKey)); }
};

TEST_F(MidiPanelsTest, EachOutputTypeGetsItsOwnPanel) {
    EXPECT_NE(open<frmMIDIKey>(TypeId::MIDIKey), nullptr);
    EXPECT_NE(open<frmMIDIVoice>(TypeId::MIDIVoice), nullptr);
    EXPECT_NE(open<frmMIDITone>(TypeId::MIDITone), nullptr);
    EXPECT_NE(open<frmMIDIChan>(TypeId::MIDIChan), nullptr);
}

TEST_F(MidiPanelsTest, TheKeyOutPanelShowsTheLastNoteItsModeAndItsInputs) {
    frmMIDIKey* panel = open<frmMIDIKey>(TypeId::MIDIKey);
    EXPECT_EQ(panel->noteBox()->text(), "60");
    // Note 60 is named "Cn : 5", and the lamp shows the note as sounding.
    EXPECT_EQ(panel->noteName()->text(), "Cn : 5");
    EXPECT_TRUE(panel->lamp()->lit());
    EXPECT_EQ(panel->modeSwitch()->text(), "Clock");
    EXPECT_EQ(panel->inputButton(KeyNotes::kVelocity)->text(), " On (127)");
    EXPECT_EQ(panel->inputButton(KeyNotes::kClock)->toolTip(),
              "Clock: NZ part of gate is note-on duration.  Must cycle between 0 and NZ to send Note");

    // The mode switch toggles Legato on the instance's notes and its label between "Clock" and
    // "LEG".
    panel->modeSwitch()->click();
    EXPECT_TRUE(keys().at(0)->notes.Legato);
    EXPECT_EQ(panel->modeSwitch()->text(), "LEG");
    panel->modeSwitch()->click();
    EXPECT_FALSE(keys().at(0)->notes.Legato);
    EXPECT_EQ(panel->modeSwitch()->text(), "Clock");
}

TEST_F(MidiPanelsTest, TheChannelButtonChoosesASlotAndTheSoundingNoteEndsWhereItBegan) {
    frmMIDIKey* panel = open<frmMIDIKey>(TypeId::MIDIKey);
    EXPECT_EQ(panel->channelButton()->text(), "1 A");
    ModalAnswer<fChannel> choose([](fChannel& d) {
        d.channelOption(2)->setChecked(true);
        d.portOption(1)->setChecked(true);
        d.okButton()->click();
    });
    panel->channelButton()->click();
    EXPECT_TRUE(choose.answered);
    // The slot is port 1 × 16 + channel 2 = 18, yet the note-off goes to port 0 with channel index
    // 0 in the low nibble of 0x80, where note 60 began.
    EXPECT_EQ(keys().at(0)->out.slot(), 18);
    EXPECT_EQ(panel->channelButton()->text(), "3 B");
    EXPECT_EQ(sent(0), (Messages{{0x80, 60, 0}}));

    // Cancelling the channel dialog leaves the slot at 18.
    ModalAnswer<fChannel> cancel([](fChannel& d) { d.cancelButton()->click(); });
    panel->channelButton()->click();
    EXPECT_EQ(keys().at(0)->out.slot(), 18);
}

TEST_F(MidiPanelsTest, TheEnableSwitchDisablesAndEndsTheNote) {
    frmMIDIKey* panel = open<frmMIDIKey>(TypeId::MIDIKey);
    // Disabling ends the sounding note; enabling again sends nothing, since no new clock has
    // started a note.
    panel->enableSwitch()->click();
    EXPECT_EQ(keys().Recs[0].On, 0);
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
    panel->enableSwitch()->click();
    EXPECT_EQ(keys().Recs[0].On, -1);
    EXPECT_EQ(sent(), Messages{});
}

TEST_F(MidiPanelsTest, DeletingAfterTheQuestionEndsTheNote) {
    frmMIDIKey* panel = open<frmMIDIKey>(TypeId::MIDIKey);
    QString question;
    // With OK the instance is deleted, and the note it was sounding is ended first on port 0.
    ModalAnswer<QMessageBox> ok([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    panel->statusIcon()->click();
    EXPECT_EQ(question, "Delete KeyOut-1?");
    EXPECT_FALSE(keys().Recs[0].live());
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
}

TEST_F(MidiPanelsTest, VoiceAndToneNameTheirProgramAndChanOutItsBank) {
    // Bank 2 is named "Strings.v2.txt" and the program name is stored at index 6 * 128 + 2, for
    // program 6 under bank 2; the Chan Out is fed bank 2, the Voice program 6 and the Tone program
    // 7, which has no name.
    engine.utilities.BankNames[2] = "Strings.v2.txt";
    engine.utilities.ProgramNames[6 * 128 + 2] = "Violin";
    auto& chan = *dynamic_cast<MIDIChan&>(*engine.type(TypeId::MIDIChan)).at(0);
    chan.connectInput(MIDIChanInstance::kBank, source("~   2"));
    auto& voice = *dynamic_cast<MIDIVoice&>(*engine.type(TypeId::MIDIVoice)).at(0);
    voice.connectInput(MIDIVoiceInstance::kProgram, source("~   6"));
    auto& tone = *dynamic_cast<MIDITone&>(*engine.type(TypeId::MIDITone)).at(0);
    tone.connectInput(MIDIToneInstance::kProgram, source("~   7"));
    // The tick lets the instances take up their inputs before the panels open.
    engine.modLists.ClockTick();

    // The bank label drops ".v2.txt" from the stored name; the Tone label ends after "7. " because
    // program 7 has no name.
    EXPECT_EQ(open<frmMIDIChan>(TypeId::MIDIChan)->bankLabel()->text(), "2. Strings");
    EXPECT_EQ(open<frmMIDIVoice>(TypeId::MIDIVoice)->programLabel()->text(), "6. Violin");
    EXPECT_EQ(open<frmMIDITone>(TypeId::MIDITone)->programLabel()->text(), "7. ");
}

TEST_F(MidiPanelsTest, TheToneSwitchesReachTheInstance) {
    frmMIDITone* panel = open<frmMIDITone>(TypeId::MIDITone);
    auto& tone = *dynamic_cast<MIDITone&>(*engine.type(TypeId::MIDITone)).at(0);
    EXPECT_EQ(panel->infoBox(0)->text(), "64");
    EXPECT_EQ(panel->infoBox(3)->text(), "5");
    // Both switches write straight to the Tone instance and show the new state on the panel.
    panel->stripSwitch()->click();
    EXPECT_TRUE(tone.StripOctaves);
    EXPECT_TRUE(panel->stripSwitch()->isChecked());
    panel->modeSwitch()->click();
    EXPECT_TRUE(tone.Legato);
    EXPECT_EQ(panel->modeSwitch()->text(), "LEG");
}

}  // namespace
}  // namespace veltmark
