/*
 * Checks the panels of the MIDI input types: each opens for its own type, shows its instance's
 * output and name, and passes edits of its number box, channel button, voice list, enable switch
 * and delete icon to the instance or the engine. The fixture creates one instance of each input
 * type before every test. Where a panel must show a value held in a record, the test first runs a
 * tick or PatchChangeAll so the instance takes it up.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest/QTest>

#include "gui/Desktop.h"
#include "gui/GuiTest.h"
#include "gui/PanelCatalog.h"
#include "gui/fChannel.h"
#include "gui/widgets/StatusIcon.h"
#include "modules/Catalog.h"
#include "gui/MidiPanelDesktop.h"
#include "modules/midi/frmMIDICCIn.h"
#include "modules/midi/frmMIDIKeyNum.h"
#include "modules/midi/frmMIDIKeyVel.h"
#include "modules/midi/frmMIDIPBIn.h"
#include "modules/midi/frmMIDIPCIn.h"
#include "modules/midi/frmMIDIPPIn.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// A desktop over an engine with the built types and one instance of each MIDI input type.
struct MidiInPanelsTest : test::MidiPanelDesktop {
    void SetUp() override {
        // Creates instance 0 of each of the six input types so every open<>() below has one to
        // show.
        for (TypeId id : {TypeId::MIDICCIn, TypeId::MIDIPPIn, TypeId::MIDIPCIn, TypeId::MIDIPBIn, TypeId::MIDIKeyNum,
                          TypeId::MIDIKeyVel})
            engine.type(id)->Create();
    }

};

TEST_F(MidiInPanelsTest, EachInputTypeGetsItsOwnPanelShowingItsOutput) {
    EXPECT_NE(open<frmMIDIPPIn>(TypeId::MIDIPPIn), nullptr);
    EXPECT_NE(open<frmMIDIPCIn>(TypeId::MIDIPCIn), nullptr);
    EXPECT_NE(open<frmMIDIKeyVel>(TypeId::MIDIKeyVel), nullptr);
    // The tick runs before the Pitch Bend In panel opens so its out box shows the instance's
    // computed output, 64.
    engine.modLists.ClockTick();
    auto* bend = open<frmMIDIPBIn>(TypeId::MIDIPBIn);
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->outBox()->text(), "64");
    EXPECT_EQ(bend->channelButton()->toolTip(), "Change MIDI In Channel & Port");
    EXPECT_EQ(bend->nameLabel()->text(), "PBIn-1");
}

TEST_F(MidiInPanelsTest, TheNumberBoxTakesNumbersAsTheyAreTypedAndLeavesOtherTextAlone) {
    auto* panel = open<frmMIDICCIn>(TypeId::MIDICCIn);
    auto& cc = instance<MIDICCIn>(TypeId::MIDICCIn);
    QLineEdit* box = panel->numberBox();
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->toolTip(), "Control number to receive from");
    box->selectAll();
    // keyClicks types one character at a time; the box takes the value while it is typed, so "300"
    // ends clamped to 127 in both box and instance.
    QTest::keyClicks(box, "300");
    EXPECT_EQ(box->text(), "127");
    EXPECT_EQ(cc.number(), 127);

    box->selectAll();
    // Text that is not a number stays in the box, a redraw keeps it, and the instance keeps its
    // last number.
    QTest::keyClicks(box, "x7");
    EXPECT_EQ(box->text(), "x7");
    panel->refresh();
    EXPECT_EQ(box->text(), "x7") << "the redraw keeps what is being typed";
    EXPECT_EQ(cc.number(), 127);

    // Writing the record and calling PatchChangeAll stands for a recalled patch; only then does
    // refresh replace the typed text with 9.
    cc.rec().Number[0] = 9;
    engine.modLists.PatchChangeAll();
    panel->refresh();
    EXPECT_EQ(box->text(), "9") << "a recalled number is shown";
}

TEST_F(MidiInPanelsTest, TheChannelButtonChoosesTheSlotListenedTo) {
    auto* panel = open<frmMIDICCIn>(TypeId::MIDICCIn);
    EXPECT_EQ(panel->channelButton()->text(), "1 A");
    // Channel option 2 and port option 1 are indices: the slot is port 1 × 16 + channel 2 = 18,
    // shown one-based as channel 3 on port B.
    ModalAnswer<fChannel> choose([](fChannel& d) {
        d.channelOption(2)->setChecked(true);
        d.portOption(1)->setChecked(true);
        d.okButton()->click();
    });
    panel->channelButton()->click();
    EXPECT_TRUE(choose.answered);
    EXPECT_EQ(instance<MIDICCIn>(TypeId::MIDICCIn).channelSlot(), 18);
    EXPECT_EQ(panel->channelButton()->text(), "3 B");
    // Changing the slot listened to also sets MidiOutRestart on the engine.
    EXPECT_TRUE(engine.midiOut.MidiOutRestart);
}

TEST_F(MidiInPanelsTest, KeyPanelsAreNamedByTheirNumberAndChooseAVoice) {
    auto* panel = open<frmMIDIKeyNum>(TypeId::MIDIKeyNum);
    EXPECT_EQ(panel->nameLabel()->text(), "Key-1");
    EXPECT_EQ(open<frmMIDIKeyVel>(TypeId::MIDIKeyVel)->nameLabel()->text(), "Vel-1");
    QComboBox* list = panel->voiceList();
    // Nine entries, "All" at index 0 and voices 1 to 8 after it, so the list index equals the
    // voice number.
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), "All");
    EXPECT_EQ(list->itemText(8), " 8");
    EXPECT_EQ(list->currentIndex(), 0);

    list->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the user signal is emitted by hand.
    emit list->activated(3);
    auto& key = instance<MIDIKeyNum>(TypeId::MIDIKeyNum);
    EXPECT_EQ(key.voice(), 3);
    key.rec().Voice[0] = 5;
    engine.modLists.PatchChangeAll();
    panel->refresh();
    EXPECT_EQ(list->currentIndex(), 5);

    QString question;
    // The prompt text is captured to check it names Key-1; answering Cancel must leave instance 0
    // live.
    ModalAnswer<QMessageBox> cancel([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Cancel)->click();
    });
    panel->statusIcon()->click();
    EXPECT_EQ(question, "Delete Key-1?");
    EXPECT_TRUE(engine.type(TypeId::MIDIKeyNum)->head(0).live());
}

TEST_F(MidiInPanelsTest, TheEnableSwitchDisablesTheInstance) {
    auto* panel = open<frmMIDIPCIn>(TypeId::MIDIPCIn);
    // On reads 0 while disabled and -1 while enabled.
    panel->enableSwitch()->click();
    EXPECT_EQ(engine.type(TypeId::MIDIPCIn)->head(0).On, 0);
    panel->enableSwitch()->click();
    EXPECT_EQ(engine.type(TypeId::MIDIPCIn)->head(0).On, -1);
}

}  // namespace
}  // namespace veltmark
