/*
 * Drives the math module panels through their widgets on a clock-panel fixture: Mult's inputs
 * through the connect window, AddDiv's subtract box and Carry's choice of Minus. Each test creates
 * an instance, fetches its panel and changes it by clicks or emitted signals. To see a result it
 * runs one ClockTick and a refresh, then reads the output box and lamp.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/PanelStyle.h"
#include "gui/bxc.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/math/Carry.h"
#include "modules/math/Minus.h"
#include "modules/math/Mult.h"
#include "modules/math/frmAddDiv.h"
#include "modules/math/frmCarry.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct MathPanelsTest : test::ClockPanelFixture {
    // Clicks the input button and picks `source` in the connect window; returns the window's caption.
    QString connectThroughWindow(PanelBase& panel, int input, const char* source) {
        QString caption;
        ModalAnswer<bxc> answer([&](bxc& d) {
            caption = d.windowTitle();
            // value(0) yields a null item when no source has that exact name.
            emit d.list()->itemClicked(d.list()->findItems(QString::fromLatin1(source), Qt::MatchExactly).value(0));
        });
        panel.inputButton(input)->click();
        return caption;
    }
};

TEST_F(MathPanelsTest, ConnectingMultsInputsThroughTheWindowLightsItsOverflowLamp) {
    type<Mult>(TypeId::Mult).Create();
    auto& panel = this->panel<InputColumnPanel<MultInstance>>(TypeId::Mult);
    EXPECT_EQ(panel.inputButton(0)->toolTip(), "Value to be multiplied");
    // The caption counts inputs from 1, while the button index counts from 0.
    EXPECT_EQ(connectThroughWindow(panel, 0, "~  12"), "Connect: Mult-1 Input 1");
    EXPECT_EQ(connectThroughWindow(panel, 1, "~  11"), "Connect: Mult-1 Input 2");
    EXPECT_EQ(panel.inputButton(1)->text(), "~  11");
    EXPECT_EQ(panel.lamp()->colour(), PanelStyle::kLampOff);

    // 12 x 11 = 132 is above 127, so after the tick the output shows 127 and the overflow lamp
    // lights.
    lists.ClockTick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 127);
    EXPECT_EQ(panel.lamp()->colour(), PanelStyle::kLampOn);
}

TEST_F(MathPanelsTest, TickingSubOnAddDivSubtractsInputThreeAndMarksItsSign) {
    type<AddDiv>(TypeId::AddDiv).Create();
    AddDivInstance& addDiv = *type<AddDiv>(TypeId::AddDiv).at(0);
    auto& panel = this->panel<frmAddDiv>(TypeId::AddDiv);
    EXPECT_EQ(panel.caption(AddDivInstance::kInput3)->text(), "+");
    EXPECT_EQ(panel.negateBox()->toolTip(), "Check to subtract; uncheck to add");

    // Each click flips the subtract setting and with it the sign shown beside input 3.
    panel.negateBox()->click();
    EXPECT_TRUE(addDiv.subtracts());
    EXPECT_EQ(panel.caption(AddDivInstance::kInput3)->text(), "-");
    panel.negateBox()->click();
    EXPECT_FALSE(addDiv.subtracts());
    EXPECT_EQ(panel.caption(AddDivInstance::kInput3)->text(), "+");
}

TEST_F(MathPanelsTest, CarrysListFollowsTheMinusSlotsAndPicksTheBorrowToShow) {
    type<Carry>(TypeId::Carry).Create();
    auto& panel = this->panel<frmCarry>(TypeId::Carry);
    // Before any Minus is made, the list already holds one entry, "1".
    EXPECT_EQ(panel.minusList()->count(), 1);
    EXPECT_EQ(panel.minusList()->itemText(0), "1");
    EXPECT_EQ(panel.minusList()->toolTip(), "Minus  Module to test for carry");

    Minus& minuses = type<Minus>(TypeId::Minus);
    minuses.Create();
    minuses.Create();
    connect(*minuses.at(1), MinusInstance::kSubtrahend, "~  25");
    panel.refresh();
    ASSERT_EQ(panel.minusList()->count(), 2);
    // Index 1 picks the second Minus, stored as Chosen 1 and shown as "2" after the refresh.
    emit panel.minusList()->activated(1);
    EXPECT_EQ(type<Carry>(TypeId::Carry).at(0)->Chosen, 1);
    lists.ClockTick();
    panel.refresh();
    EXPECT_EQ(panel.minusList()->currentText(), "2");
    EXPECT_EQ(panel.outBox()->value(), 25);
    EXPECT_TRUE(panel.lamp()->lit());
}

}  // namespace
}  // namespace veltmark
