#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <mutex>
#include <string>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/frmUFPanel.h"

namespace veltmark::userfunc {
namespace {

struct UserFuncPanelsTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    UserFuncPanelsTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    void slot(int n, const std::string& text) {
        std::lock_guard lock(engine.mutex);
        uf.SlotExpr[static_cast<std::size_t>(n)] = uf.parser.ucParse("fnEval(" + text + ")");
        uf.SlotDesc[static_cast<std::size_t>(n)] = "adds " + std::to_string(n);
    }
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
};

// The panel follows its slot: the output, the inputs it asks to show (the panel's height with them) and
// the tips it gives them; a slot chosen in the combo is the one evaluated.
TEST_F(UserFuncPanelsTest, AUFVPanelShowsWhatItsSlotAsksFor) {
    type<UFV>(TypeId::UCalc4).Create();
    auto& face = panel<frmUFPanel<UFVInstance>>(TypeId::UCalc4);
    EXPECT_EQ(face.nameLabel()->text(), "UFV-01");
    EXPECT_EQ(face.slotChooser()->count(), 128);
    EXPECT_TRUE(face.inputButton(2)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(3)->isVisibleTo(&face));
    const int threeHigh = face.height();

    slot(4, "out(77), nLED(1), ToolTip(\"\", \"Pitch\")");
    face.slotChooser()->setCurrentIndex(4);
    emit face.slotChooser()->activated(4);
    tick();
    face.refresh();
    EXPECT_EQ(face.outputBox()->text(), "77");
    EXPECT_TRUE(face.inputButton(0)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(1)->isVisibleTo(&face));
    EXPECT_EQ(threeHigh - face.height(), 2 * 270 / 15) << "two rows fewer";
    EXPECT_EQ(face.inputButton(0)->toolTip(), "Pitch");
    EXPECT_EQ(face.nameLabel()->toolTip(), "adds 4");
}

TEST_F(UserFuncPanelsTest, AUCVPanelKeepsItsClockButtonWhenItShowsNoInputs) {
    type<UCV>(TypeId::UCalc3).Create();
    auto& face = panel<frmUFPanel<UCVInstance>>(TypeId::UCalc3);
    EXPECT_EQ(face.inputButton(0)->toolTip(), "Strobe to process; Turbo (126)  = continuous");
    slot(0, "nLED(0)");
    {
        std::lock_guard lock(engine.mutex);
        type<UCV>(TypeId::UCalc3).at(0)->connectInput(0, pos(systemSourceName(Source::Constant0 + 126)));
    }
    tick();
    face.refresh();
    EXPECT_TRUE(face.inputButton(0)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(1)->isVisibleTo(&face));
}

}  // namespace
}  // namespace veltmark::userfunc
