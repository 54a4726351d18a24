// The panels of the user-function types with press buttons and with lamps.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <mutex>
#include <string>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UC1.h"
#include "userfunc/modules/UCXV.h"
#include "userfunc/modules/UF2.h"
#include "userfunc/modules/UFXV.h"
#include "userfunc/modules/frmUFPanel.h"

namespace veltmark::userfunc {
namespace {

struct UserFuncPanelsBTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    UserFuncPanelsBTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    void slot(int n, const std::string& text) {
        std::lock_guard lock(engine.mutex);
        uf.SlotExpr[static_cast<std::size_t>(n)] = uf.parser.ucParse("fnEval(" + text + ")");
    }
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    void clockOf(ModuleInstance& inst, int input) {
        std::lock_guard lock(engine.mutex);
        inst.connectInput(input, pos(systemSourceName(Source::Constant0 + 126)));
    }
};

// A click on a press button reaches the slot; the slot's LED presses buttons, its nLED hides them, its
// tips and its text line show.
TEST_F(UserFuncPanelsBTest, AUC1PanelsButtonsAreInputsTheSlotCanPress) {
    type<UC1>(TypeId::UCalc1).Create();
    auto& face = panel<frmUFPanel<UC1Instance>>(TypeId::UCalc1);
    clockOf(*type<UC1>(TypeId::UCalc1).at(0), 0);
    EXPECT_EQ(face.nameLabel()->text(), "UC1-01");
    EXPECT_EQ(face.inputButton(0)->toolTip(), "Clock In");
    EXPECT_EQ(face.pressButton(2)->toolTip(), "In 4: pressed=1");
    const QSize size = face.size();

    slot(0, "out(in2 + 2 * in3)");
    face.pressButton(1)->click();
    tick();
    face.refresh();
    EXPECT_EQ(face.outputBox()->text(), "2");

    slot(0, "LED(1), nLED(2), ToolTip(\"k\", \"a\", \"b\", \"c\", \"d\"), TxtLabel(\"say\")");
    tick();
    face.refresh();
    EXPECT_TRUE(face.pressButton(0)->isChecked());
    EXPECT_TRUE(face.pressButton(1)->isChecked()) << "its bit did not change";
    EXPECT_FALSE(face.pressButton(2)->isVisibleTo(&face));
    EXPECT_EQ(face.size(), size) << "the panel keeps its size";
    EXPECT_EQ(face.inputButton(0)->toolTip(), "k");
    EXPECT_EQ(face.inputButton(1)->toolTip(), "a");
    EXPECT_EQ(face.pressButton(2)->toolTip(), "d") << "hidden buttons get their tips too";
    EXPECT_EQ(face.textLine()->text(), "say");
}

TEST_F(UserFuncPanelsBTest, AUF2PanelShowsTwoInputsAndTwoButtons) {
    type<UF2>(TypeId::UCalc2).Create();
    auto& face = panel<frmUFPanel<UF2Instance>>(TypeId::UCalc2);
    EXPECT_EQ(face.inputButton(1)->toolTip(), "In 2");
    EXPECT_EQ(face.pressButton(0)->toolTip(), "In3: pressed=1");
    slot(0, "LED(2), nLED(1)");
    tick();
    face.refresh();
    EXPECT_TRUE(face.pressButton(0)->isVisibleTo(&face));
    EXPECT_FALSE(face.pressButton(1)->isVisibleTo(&face));
    EXPECT_TRUE(face.pressButton(1)->isChecked());
}

// The lamp panels grow a row per input shown; their lamps and text line follow the slot.
TEST_F(UserFuncPanelsBTest, LampPanelsShowTheirInputsLampsAndTextLine) {
    type<UCXV>(TypeId::UCalcXC).Create();
    type<UFXV>(TypeId::UCalcXV).Create();
    auto& clocked = panel<frmUFPanel<UCXVInstance>>(TypeId::UCalcXC);
    auto& free = panel<frmUFPanel<UFXVInstance>>(TypeId::UCalcXV);
    clockOf(*type<UCXV>(TypeId::UCalcXC).at(0), 16);
    const int clockedLow = clocked.height();
    const int freeLow = free.height();
    EXPECT_EQ(clockedLow - freeLow, (810 - 555) / 15) << "the clock's row";
    EXPECT_TRUE(clocked.inputButton(16)->isVisibleTo(&clocked)) << "the clock always shows";
    EXPECT_FALSE(free.inputButton(0)->isVisibleTo(&free));

    slot(0, "nLED(3), LED(65536 + 4), TxtLabel(\"row\")");
    tick();
    clocked.refresh();
    free.refresh();
    EXPECT_EQ(clocked.height() - clockedLow, 3 * 270 / 15);
    EXPECT_EQ(free.height() - freeLow, 3 * 270 / 15);
    EXPECT_TRUE(free.inputButton(2)->isVisibleTo(&free));
    EXPECT_FALSE(free.inputButton(3)->isVisibleTo(&free));
    EXPECT_TRUE(clocked.lampLit(16));
    EXPECT_TRUE(clocked.lampLit(2));
    EXPECT_TRUE(free.lampLit(2));
    EXPECT_FALSE(free.lampLit(0));
    EXPECT_EQ(free.textLine()->text(), "row");
}

}  // namespace
}  // namespace veltmark::userfunc
