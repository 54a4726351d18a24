/*
 * Drives the Test, Delay and DLTap panels through their list and check box widgets and checks what
 * each pick leaves in the module instance. The ClockPanelFixture base supplies the module types,
 * the panels and the module lists that ClockTick advances. Each test creates its instances before
 * it opens the panel, because the panel reads them when it is built.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "gui/ClockPanelFixture.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/events/DLTap.h"
#include "modules/events/Delay.h"
#include "modules/events/Test.h"
#include "modules/events/frmCheckedPanel.h"
#include "modules/events/frmDLTap.h"
#include "modules/events/frmTest.h"

namespace veltmark {
namespace {

struct EventsPanelsTest : test::ClockPanelFixture {};

TEST_F(EventsPanelsTest, PickingATestInTestsListTestsWithIt) {
    type<veltmark::Test>(TypeId::Test).Create();
    TestInstance& test = *type<veltmark::Test>(TypeId::Test).at(0);
    auto& panel = this->panel<frmTest>(TypeId::Test);
    QComboBox& list = *panel.testList();
    // The Test panel's menu holds fifteen tests and starts on "EQ".
    EXPECT_EQ(list.count(), 15);
    EXPECT_EQ(list.currentText(), "EQ");
    EXPECT_EQ(list.toolTip(), "menu of available tests");
    EXPECT_EQ(panel.inputButton(0)->toolTip(), "Value \"A\" to be tested");
    EXPECT_EQ(panel.outBox()->value(), 127) << "until the first result";

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so the
    // test emits it to reach the panel's handler.
    list.setCurrentIndex(5);
    emit list.activated(5);
    EXPECT_EQ(test.TestIndex, 5);
    // The output box only changes after a clock tick computes a result and refresh copies it into
    // the panel.
    lists.ClockTick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 0) << "\"NE\" with A = B";
}

TEST_F(EventsPanelsTest, AStoredTestBeyondTheListShowsNoSelection) {
    type<veltmark::Test>(TypeId::Test).Create();
    type<veltmark::Test>(TypeId::Test).at(0)->TestIndex = 200;
    auto& panel = this->panel<frmTest>(TypeId::Test);
    // A stored index past the fifteen entries selects nothing, so the combo box reports -1.
    EXPECT_EQ(panel.testList()->currentIndex(), -1);
}

TEST_F(EventsPanelsTest, DelaysBoxSwitchesItsStepClockAndCaption) {
    type<Delay>(TypeId::Delay).Create();
    auto& panel = this->panel<frmCheckedPanel<DelayInstance>>(TypeId::Delay);
    QCheckBox& box = *panel.checkBox();
    EXPECT_EQ(box.text(), "32n");
    EXPECT_EQ(box.toolTip(), "Click in for Turbo time steps, out for 32nd note");
    box.click();
    EXPECT_TRUE(type<Delay>(TypeId::Delay).at(0)->turbo());
    EXPECT_EQ(box.text(), "Trb");
}

TEST_F(EventsPanelsTest, ATapListsTheDelaySlots) {
    type<DLTap>(TypeId::DLTap).Create();
    auto& panel = this->panel<frmDLTap>(TypeId::DLTap);
    // The slot list never drops below one entry: it shows one with no Delay and then follows the
    // Delay count, two after two are created.
    EXPECT_EQ(panel.delayList()->count(), 1) << "\"1\" while there is no Delay";
    type<Delay>(TypeId::Delay).Create();
    type<Delay>(TypeId::Delay).Create();
    panel.refresh();
    EXPECT_EQ(panel.delayList()->count(), 2);
    emit panel.delayList()->activated(1);
    EXPECT_EQ(type<DLTap>(TypeId::DLTap).at(0)->TapIndex, 1);
}

}  // namespace
}  // namespace veltmark
