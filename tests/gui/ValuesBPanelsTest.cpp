/*
 * Exercises the second group of value panels: radio knobs, pick buttons with their fill editor,
 * the keyboard, and the mouse pad with its mouse-out reader. Each case creates modules through the
 * clock panel fixture and sends synthetic mouse events at computed points: knob cells KnobPixels
 * wide, or twip positions converted by the panel. It checks both the instance state and what the
 * panel's boxes show. The knob cases rely on a knob reading its value from where the mouse lies
 * around the knob's centre.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/fill/FillDialog.h"
#include "gui/widgets/KnobGrid.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"
#include "modules/steps/UpdateSeq.h"
#include "modules/values/ValuesCatalog.h"
#include "modules/values/frmKeybd.h"
#include "modules/values/frmMouseOut.h"
#include "modules/values/frmMousexy.h"
#include "modules/values/frmPick.h"
#include "modules/values/frmRadio.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

// Width of one knob cell in pixels; knob k of a row has its centre at k * kCell + kCell / 2.
constexpr double kCell = Xtras::KnobPixels;

struct ValuesBPanelsTest : test::ClockPanelFixture {
    template <class Type>
    auto& make(TypeId id) {
        type<Type>(id).Create();
        return *type<Type>(id).at(type<Type>(id).slotCount() - 1);
    }
    static void click(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        sendMouse(w, QEvent::MouseButtonPress, at, button, button);
        sendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // One step of an up-down: its upper arrow raises, its lower one lowers.
    static void step(UpDown* u, bool up) { click(u, QPointF(u->width() / 2.0, up ? 1 : u->height() - 1)); }
};

TEST_F(ValuesBPanelsTest, RadioKnobsSelectFirstThenTurnAndTheBoxFollowsAtTheRelease) {
    RadioInstance& radio = make<Radio>(TypeId::Radio);
    auto& p = panel<frmRadio>(TypeId::Radio);
    EXPECT_EQ(p.nameLabel()->text(), "Radio-1");
    KnobGrid* knobs = p.knobs();
    // Centre of knob 5 in the first row.
    const QPointF centre(5 * kCell + kCell / 2, kCell / 2);
    const QPointF up = centre + QPointF(0, -8);  // straight up: 64
    sendMouse(knobs, QEvent::MouseButtonPress, up, Qt::LeftButton, Qt::LeftButton);
    sendMouse(knobs, QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    // The first click on an unselected knob selects it and its option button, and leaves its value
    // alone.
    EXPECT_EQ(radio.Sel, 5);
    EXPECT_EQ(radio.output(), 0) << "the first click on knob 5 only selects it";
    EXPECT_TRUE(p.optionButton(5)->isChecked());
    EXPECT_EQ(p.stageBox()->text(), "5");

    // A press right of centre reads 95 and the drag to straight up reads 64. The bus takes each
    // reading, while the out box keeps the press value until release.
    sendMouse(knobs, QEvent::MouseButtonPress, centre + QPointF(8, 0), Qt::LeftButton, Qt::LeftButton);
    sendMouse(knobs, QEvent::MouseMove, up, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(radio.output(), 64) << "the bus follows the drag";
    EXPECT_EQ(p.outBox()->text(), "95") << "the box shows the press, not the drag";
    sendMouse(knobs, QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(p.outBox()->text(), "64");
    EXPECT_EQ(knobs->value(5, 0), 64);

    // Once locked, presses on the knobs no longer turn them, but the up-down still steps the
    // selected value from 64 to 65.
    p.lockBox()->click();
    EXPECT_TRUE(radio.Locked);
    sendMouse(knobs, QEvent::MouseButtonPress, centre + QPointF(8, 0), Qt::LeftButton, Qt::LeftButton);
    sendMouse(knobs, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(radio.output(), 64) << "locked knobs do not turn";
    step(p.upDown(), true);
    EXPECT_EQ(radio.output(), 65) << "the up-down still sets";

    QStringList captions;
    // The knob-set button cycles through three sets; its caption names the next one, so after
    // three clicks the grid is back on set 0.
    for (int k = 0; k < 3; ++k) {
        p.knobSetButton()->click();
        captions << p.knobSetButton()->text();
    }
    EXPECT_EQ(captions, (QStringList{"2", "3", "1"}));
    EXPECT_EQ(knobs->knobSet(), 0);
}

TEST_F(ValuesBPanelsTest, TheProgramsOwnUpDownSettingNeverSwallowsTheNextUserStep) {
    RadioInstance& radio = make<Radio>(TypeId::Radio);
    auto& p = panel<frmRadio>(TypeId::Radio);
    p.optionButton(2)->click();
    p.refresh();  // sets the up-down to the value it already shows
    p.refresh();
    // After two refreshes that set the up-down to its shown value, one user step still raises
    // stage 2 from 0 to 1.
    step(p.upDown(), true);
    EXPECT_EQ(radio.Values[2], 1);
    EXPECT_EQ(radio.output(), 1);
    EXPECT_EQ(p.outBox()->text(), "1");
}

TEST_F(ValuesBPanelsTest, PickButtonsLieInTheirRowsAndTheUpDownSetsOnlyTheChosenOne) {
    make<Pick24>(TypeId::Pick24);
    make<Pick16>(TypeId::Pick16);
    auto& p24 = panel<frmPick<24>>(TypeId::Pick24);
    auto& p16 = panel<frmPick<16>>(TypeId::Pick16);
    // Pick24 lays out six buttons per row 15 pixels apart, so button 6 starts row 2 under button
    // 0.
    EXPECT_EQ(p24.button(6)->geometry().topLeft(), QPoint(p24.button(0)->x(), p24.button(0)->y() + 15))
        << "button 6 opens row 2 of six";
    // Pick16 has four per row, so button 6 is third in row 2: under button 2 and level with button
    // 4.
    EXPECT_EQ(p16.button(6)->geometry().topLeft(), QPoint(p16.button(2)->x(), p16.button(4)->y()))
        << "button 6 is the third of row 2 of four";

    PickInstance<24>& pick = *type<Pick24>(TypeId::Pick24).at(0);
    p24.button(6)->click();
    EXPECT_TRUE(p24.button(6)->isChecked());
    // Stepping down at 0 stays at 0; three steps up then give 3 on the output, on the button and
    // in the out box, while button 5 keeps 0.
    step(p24.upDown(), false);
    EXPECT_EQ(pick.LiveValues[6], 0) << "the up-down stops at 0";
    for (int k = 0; k < 3; ++k) step(p24.upDown(), true);
    EXPECT_EQ(pick.output(), 3);
    EXPECT_EQ(p24.button(6)->text(), "3");
    EXPECT_EQ(p24.outBox()->text(), "3");
    EXPECT_EQ(p24.button(5)->text(), "0");

    // The bus is overwritten so that the click can be seen to send the chosen button's 3 again.
    lists.ValueBus[pick.busAddress()] = 100;
    p24.button(6)->click();
    EXPECT_EQ(pick.output(), 3) << "a click on the chosen button sends again";
}

TEST_F(ValuesBPanelsTest, Pick08sFillEditorEndsAt7AndItsCancelRestoresAndSends) {
    PickInstance<8>& pick = make<Pick08>(TypeId::Pick08);
    auto& p = panel<frmPick<8>>(TypeId::Pick08);
    p.button(2)->click();
    // Button 2 is chosen and stepped to 1 before the fill editor opens.
    step(p.upDown(), true);
    int end = -1, during = -1;
    QString caption;
    ModalAnswer<FillDialog> answer([&](FillDialog& dialog) {
        caption = dialog.windowTitle();
        {
            std::lock_guard lock(engine.mutex);
            UpdateSeq& fill = engine.state<UpdateSeq>();
            // The fill range ends at 7, the last index of Pick08's eight values.
            end = fill.FillEnd;
            fill.FillBuffer[2] = 50;
            fill.FillBuffer[8] = 60;
            // Fill values are written back under the engine lock while the dialog is open, and the
            // panel shows 50 on button 2 at that point.
            fill.ReturnFillValues();
        }
        p.refresh();
        during = p.button(2)->text().toInt();
        dialog.Command_Click(13);  // Cancel
    });
    p.fillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Fill: Pick08-1");
    EXPECT_EQ(end, 7);
    EXPECT_EQ(during, 50);
    EXPECT_EQ(pick.output(), 1) << "Cancel sends the opening values";
    EXPECT_EQ(p.button(2)->text(), "1");
}

TEST_F(ValuesBPanelsTest, KeyboardKeysPressedWithTheMousePlayAndTheGateReleases) {
    KeybdInstance& keybd = make<Keybd>(TypeId::Keybd);
    auto& p = panel<frmKeybd>(TypeId::Keybd);
    KeybdPicture* keys = p.picture();
    // The note box reads its initial note, name and octave numbers before any key is pressed.
    EXPECT_EQ(p.noteBox()->text(), "120 : Cn : 10");
    EXPECT_EQ(p.octaveBox()->text(), "2");
    // A press at twips (8, 500) plays note 24. Dragging to (118, 100) plays 25 and leaves the key
    // marker at the black-key height.
    sendMouse(keys, QEvent::MouseButtonPress, keys->fromTwips(8, 500), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(keybd.output(), 24);
    EXPECT_EQ(p.noteBox()->text(), "24 : Cn : 2");
    EXPECT_EQ(p.outBox()->text(), "24");
    sendMouse(keys, QEvent::MouseMove, keys->fromTwips(118, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(keybd.output(), 25);
    sendMouse(keys, QEvent::MouseButtonRelease, keys->fromTwips(118, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(p.picture()->marks().keyShown);
    EXPECT_EQ(p.picture()->marks().keyTop, keybd::kBlackMarkerTop);

    // With the gate box clicked the output falls to 0. A key press then sends 36, and its release
    // brings the output back to 0.
    p.gateBox()->click();
    EXPECT_EQ(keybd.output(), 0);
    sendMouse(keys, QEvent::MouseButtonPress, keys->fromTwips(1268, 600), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(keybd.output(), 36);
    sendMouse(keys, QEvent::MouseButtonRelease, keys->fromTwips(1268, 600), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(keybd.output(), 0);
    EXPECT_EQ(p.outBox()->text(), "0");

    step(p.octaveUpDown(), true);
    EXPECT_EQ(p.octaveBox()->text(), "3");
    // Stepping the octave from 2 to 3 puts middle C's mark at 6345 - 3 * 1260 = 2565 twips.
    EXPECT_EQ(p.picture()->marks().middleCLeft, 6345 - 3 * 1260);
}

TEST_F(ValuesBPanelsTest, APuckDraggedOnThePadFeedsAMouseOut) {
    MouseOutInstance& out = make<MouseOut>(TypeId::MouseOut);
    auto& outPanel = panel<frmMouseOut>(TypeId::MouseOut);
    // The mouse-out's pad list names the single pad "1", and its output list offers named outputs
    // such as "GY" at index 4.
    EXPECT_EQ(outPanel.padList()->count(), 1);
    EXPECT_EQ(outPanel.padList()->itemText(0), "1");
    EXPECT_EQ(outPanel.outputList()->itemText(4), "GY");

    MousexyInstance& pad = make<Mousexy>(TypeId::Mousexy);
    auto& p = panel<frmMousexy>(TypeId::Mousexy);
    EXPECT_EQ(p.puckButton()->toolTip(), " MousePad-1 Click to show/hide pucks; shift-click to delete.");
    // 100 pixels inside the frame equal 1500 twips, so one pixel is 15 twips.
    p.resize(100 + 2 * p.frameWidth(), 100 + 2 * p.frameWidth());  // 1500 twips inside
    EXPECT_EQ(pad.W, 1500);

    outPanel.outputList()->setCurrentIndex(1);
    emit outPanel.outputList()->activated(1);  // "YY"
    outPanel.refresh();
    EXPECT_EQ(outPanel.padList()->currentIndex(), 0);

    const QPoint grab = p.fromTwips(225, 225);
    // Grabbing a puck shows the across box. Dragging to (750, 75) twips gives across 64 and up
    // 127, which the mouse-out sends after a tick. Release hides the box again.
    sendMouse(&p, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(p.acrossBox()->isHidden());
    sendMouse(&p, QEvent::MouseMove, p.fromTwips(750, 75), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(p.acrossBox()->text(), "64");
    EXPECT_EQ(p.upBox()->text(), "127");
    lists.ClockTick();
    EXPECT_EQ(out.output(), 127);
    sendMouse(&p, QEvent::MouseButtonRelease, p.fromTwips(750, 75), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(p.acrossBox()->isHidden());
    EXPECT_EQ(pad.PuckLeft[0], 675);

    QStringList shown;
    // Each click on the puck button adds an extra puck up to three, and the fourth returns to one,
    // giving the counts 2, 3, 4, 1.
    for (int k = 0; k < 4; ++k) {
        p.puckButton()->click();
        shown << QString::number(pad.ExtraPucks + 1);
    }
    EXPECT_EQ(shown, (QStringList{"2", "3", "4", "1"}));

    // A 10-pixel-wide pad snaps back to 270 twips, which at 15 twips a pixel is 18 pixels inside.
    p.resize(10, p.height());
    EXPECT_EQ(pad.W, 270) << "the pad snaps back to a puck and its margin";
    EXPECT_EQ(p.contentsRect().width(), 18);
}

}  // namespace
}  // namespace veltmark
