/*
 * GoogleTest cases drive the switch-family module panels through ClockPanelFixture. Each test
 * creates an instance with type<...>().Create() and opens its panel. It then wires inputs and runs
 * one list tick under the engine mutex. It calls refresh() before reading widgets, because the
 * panel only shows new instance state after that call. The cases cover the connect dialog under
 * LockModules, the relay lamps, the Latest highlight and the Select/SelOut combo boxes.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/switch/SwitchCatalog.h"
#include "modules/switch/frmLatest.h"
#include "modules/switch/frmSelOut.h"
#include "modules/switch/frmSelct.h"
#include "modules/switch/frmSwitch.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct SwitchPanelsTest : test::ClockPanelFixture {
    void tick() {
        // The tick takes engine.mutex, the same lock other engine writers hold, so ClockTick never
        // overlaps them.
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
};

TEST_F(SwitchPanelsTest, UnderLockModulesTheSwitchedInputsConnectButNotTheSelectInput) {
    type<Switch<4>>(TypeId::Switch4).Create();
    auto& panel = this->panel<frmSwitch<SwitchInstance<4>>>(TypeId::Switch4);
    // On a four-input switch, buttons 0 to 3 are the switched inputs and 4 is the select input,
    // which is laid out above them.
    EXPECT_LT(panel.inputButton(4)->y(), panel.inputButton(0)->y()) << "the select input sits on top";
    engine.xtras.LockModules = true;

    QString caption;
    // answered stays false if no bxc dialog opens, and the select-input check below depends on
    // that.
    ModalAnswer<bxc> switched([&](bxc& d) {
        caption = d.windowTitle();
        d.reject();
    });
    panel.inputButton(0)->click();
    EXPECT_TRUE(switched.answered);
    EXPECT_EQ(caption, "Connect: Switch04-1 Input 0");

    ModalAnswer<bxc> select([](bxc& d) { d.reject(); });
    panel.inputButton(4)->click();
    // With LockModules set, clicking the select input opens no connect dialog at all.
    EXPECT_FALSE(select.answered);
}

TEST_F(SwitchPanelsTest, AChangeOfSelectionMovesTheOneLitLamp) {
    type<Relay2>(TypeId::Relay2).Create();
    RelayInstance& relay = *type<Relay2>(TypeId::Relay2).at(0);
    auto& panel = this->panel<frmSwitch<RelayInstance>>(TypeId::Relay2);
    auto litLamps = [&] { return std::vector<bool>{panel.lamp(0)->lit(), panel.lamp(1)->lit()}; };
    // A fresh relay lights lamp 0 and only lamp 0.
    EXPECT_EQ(litLamps(), (std::vector<bool>{true, false}));
    connect(relay, 1, " On (127)");
    // Input 1 carries 127 and the select carries 64, so after the tick lamp 1 is lit and the
    // output follows input 1's 127.
    connect(relay, RelayInstance::kSelect, " mid (64)");
    tick();
    panel.refresh();
    EXPECT_EQ(litLamps(), (std::vector<bool>{false, true}));
    EXPECT_EQ(panel.outBox()->value(), 127);
}

TEST_F(SwitchPanelsTest, LatestHighlightsTheBoxOfTheLatestInput) {
    type<Latest>(TypeId::Latest).Create();
    LatestInstance& latest = *type<Latest>(TypeId::Latest).at(0);
    auto& panel = this->panel<frmLatest>(TypeId::Latest);
    // With nothing connected, box 0 counts as the latest input.
    EXPECT_TRUE(panel.highlighted(0));
    connect(latest, 2, " mid (64)");
    tick();
    panel.refresh();
    // Once input 2 receives 64, the highlight moves off box 0 and both box 2 and the output show
    // 64.
    EXPECT_FALSE(panel.highlighted(0));
    EXPECT_TRUE(panel.highlighted(2));
    EXPECT_EQ(panel.inputBox(2)->value(), 64);
    EXPECT_EQ(panel.outBox()->value(), 64);
}

TEST_F(SwitchPanelsTest, TheGateBoxAndTheSelOutListsSetTheirInstances) {
    auto& selects = type<Selct>(TypeId::Selct);
    auto& selOuts = type<SelOut>(TypeId::SelOut);
    selOuts.Create();
    auto& out = panel<frmSelOut>(TypeId::SelOut);
    // The channel list has 23 items, and item 16 reads "m0".
    EXPECT_EQ(out.channelList()->count(), 23);
    EXPECT_EQ(out.channelList()->itemText(16), "m0");
    EXPECT_EQ(out.selectList()->count(), 1) << "\"1\" alone while there is no Select";

    for (int i = 0; i < 3; ++i) selects.Create();
    // Unloading slot 1 leaves a gap, so slots 0 and 2 remain and panel index 2 is the third Select
    // created.
    selects.Unload(1);
    auto& gate = panel<frmSelct>(TypeId::Selct, 2);
    gate.gateBox()->click();
    EXPECT_TRUE(selects.at(2)->gated());
    out.refresh();
    EXPECT_EQ(out.selectList()->count(), 3) << "a free slot keeps its item";
    // The item index chosen in each list is stored as is: select item 2 gives XmID 2 and channel
    // item 17 gives Chan 17.
    out.selectList()->activated(2);
    out.channelList()->activated(17);
    EXPECT_EQ(selOuts.at(0)->XmID, 2);
    EXPECT_EQ(selOuts.at(0)->Chan, 17);

    selOuts.at(0)->XmID = 200;  // from a file: no item is chosen
    out.refresh();
    // An XmID with no matching item leaves the combo box with no current item (-1) and does not
    // clamp it.
    EXPECT_EQ(out.selectList()->currentIndex(), -1);
}

}  // namespace
}  // namespace veltmark
