/*
 * Checks logic module panels: the mask's lamps, the gates' input buttons under LockModules, and
 * the setting check boxes of the shift, gate-hold and flip panels. Each test creates the records
 * it needs, takes their panels from ClockPanelFixture and acts through Qt clicks; tick runs one
 * clock tick under engine.mutex so modules update before a panel refresh.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <functional>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/logic/LogicCatalog.h"
#include "modules/logic/frmFlip.h"
#include "modules/logic/frmGHold.h"
#include "modules/logic/frmGates.h"
#include "modules/logic/frmPattern.h"
#include "modules/logic/frmShift.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct LogicPanelsTest : test::ClockPanelFixture {
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
};

TEST_F(LogicPanelsTest, MasksLampsSetThePatternAndTheOutputFollowsOnTheNextUpdate) {
    type<Mask>(TypeId::Mask).Create();
    MaskInstance& mask = *type<Mask>(TypeId::Mask).at(0);
    // Connects the mask's input to the "On (127)" source.
    connect(mask, 0, " On (127)");
    auto& panel = this->panel<frmMask>(TypeId::Mask);
    LedRow& lamps = *panel.lamps();
    // lampOf maps a bit to its lamp's position; bits 6 and 0 give 64 + 1 = 65.
    for (int bit : {6, 0}) QTest::mouseClick(&lamps, Qt::LeftButton, {}, lamps.lampRect(frmMask::lampOf(bit)).center());
    EXPECT_EQ(panel.patternLabel()->text(), "65");
    EXPECT_EQ(lamps.bits(), 0b1000001u);
    // The clicks set the pattern only; the output keeps 0 until the next tick.
    EXPECT_EQ(mask.output(), 0) << "the output waits for the update";
    tick();
    panel.refresh();
    // With the input on, the tick sends the pattern 65 to the output.
    EXPECT_EQ(mask.output(), 65);
    EXPECT_EQ(panel.outBox()->value(), 65);
}

TEST_F(LogicPanelsTest, UnderLockModulesTheGateButtonsConnectButNotTheClock) {
    type<Gates>(TypeId::Gates).Create();
    auto& panel = this->panel<frmGates>(TypeId::Gates);
    EXPECT_LT(panel.inputButton(GatesInstance::kClock)->y(), panel.inputButton(0)->y()) << "the clock sits on top";
    engine.xtras.LockModules = true;

    QString caption;
    ModalAnswer<bxc> gate([&](bxc& d) {
        caption = d.windowTitle();
        d.reject();
    });
    // Under LockModules the gate input buttons still open the connect dialog.
    panel.inputButton(6)->click();
    EXPECT_TRUE(gate.answered);
    EXPECT_EQ(caption, "Connect: Gates-1 Input 6");

    ModalAnswer<bxc> clock([](bxc& d) { d.reject(); });
    panel.inputButton(GatesInstance::kClock)->click();
    // The clock input's button opens nothing under the lock.
    EXPECT_FALSE(clock.answered);
}

TEST_F(LogicPanelsTest, TheSettingBoxesSetTheLiveSettingAndShowIt) {
    type<Shift>(TypeId::Shift).Create();
    type<GHold>(TypeId::GHold).Create();
    type<Flip>(TypeId::Flip).Create();
    auto& shift = panel<frmShift>(TypeId::Shift);
    auto& hold = panel<frmGHold>(TypeId::GHold);
    auto& flip = panel<frmFlip>(TypeId::Flip);
    // Pairs each check box with a reader of the live setting it drives.
    const struct {
        QCheckBox* box;
        std::function<int()> setting;
    } cases[] = {
        {shift.leftBox(), [&] { return type<Shift>(TypeId::Shift).at(0)->LeftShift; }},
        {shift.rotBox(), [&] { return type<Shift>(TypeId::Shift).at(0)->Rot; }},
        {hold.turboBox(), [&] { return type<GHold>(TypeId::GHold).at(0)->Turbo; }},
        {flip.feedBackBox(), [&] { return type<Flip>(TypeId::Flip).at(0)->FeedBack; }},
    };
    // Two clicks on each box set its setting to 1 and then back to 0.
    for (const auto& c : cases) {
        c.box->click();
        EXPECT_EQ(c.setting(), 1) << c.box->toolTip().toStdString();
        c.box->click();
        EXPECT_EQ(c.setting(), 0) << c.box->toolTip().toStdString();
    }
    // The turbo box's caption follows its state: "32n" when clear, "Trb" when set.
    EXPECT_EQ(hold.turboBox()->text(), "32n");
    hold.turboBox()->click();
    EXPECT_EQ(hold.turboBox()->text(), "Trb");

    // Only a stored 1 shows as checked; 2 shows clear.
    type<Flip>(TypeId::Flip).at(0)->FeedBack = 2;  // a stored byte other than 1 shows clear
    flip.refresh();
    EXPECT_FALSE(flip.feedBackBox()->isChecked());
}

}  // namespace
}  // namespace veltmark
