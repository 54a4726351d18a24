/*
 * Drives user-function panels through the clock panel fixture. Each case creates a UFV or UCV
 * module and fetches its frmUFPanel, then changes engine state under engine.mutex and calls
 * refresh so the panel reads the new state. The fixture's slot helper parses a formula into a
 * numbered slot and gives it a description, and tick runs one clock tick of the module lists. The
 * order a case needs is: set the slot, tick so the slot runs, then refresh.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <mutex>
#include <string>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "modules/values/Value.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/frmUFPanel.h"

namespace veltmark::userfunc {
namespace {

struct UserFuncPanelsTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    // The formula library is registered before any slot is parsed, since slot() parses calls such
    // as out, nLED and ToolTip through it.
    UserFuncPanelsTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    // Wraps the whole list of calls in fnEval(...) so they parse as one expression. The
    // description "adds n" is what the panel's name label later shows as its tip.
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
    // The slot combo lists 128 slots.
    EXPECT_EQ(face.slotChooser()->count(), 128);
    EXPECT_TRUE(face.inputButton(2)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(3)->isVisibleTo(&face));
    // The height with three inputs showing is kept to measure how much the panel shrinks once the
    // slot asks for fewer.
    const int threeHigh = face.height();

    slot(4, "out(77), nLED(1), ToolTip(\"\", \"Pitch\")");
    face.slotChooser()->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, so the signal the panel listens to is emitted by
    // hand.
    emit face.slotChooser()->activated(4);
    tick();
    face.refresh();
    EXPECT_EQ(face.outputBox()->text(), "77");
    EXPECT_TRUE(face.inputButton(0)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(1)->isVisibleTo(&face));
    // Each hidden input row is 270 / 15 = 18 pixels, so two fewer rows make the panel 36 pixels
    // shorter.
    EXPECT_EQ(threeHigh - face.height(), 2 * 270 / 15) << "two rows fewer";
    EXPECT_EQ(face.inputButton(0)->toolTip(), "Pitch");
    EXPECT_EQ(face.nameLabel()->toolTip(), "adds 4");
}

// A UCV whose slot asks for no inputs (nLED(0)) still shows input 0, its clock, and hides input 1.
TEST_F(UserFuncPanelsTest, AUCVPanelKeepsItsClockButtonWhenItShowsNoInputs) {
    type<UCV>(TypeId::UCalc3).Create();
    auto& face = panel<frmUFPanel<UCVInstance>>(TypeId::UCalc3);
    EXPECT_EQ(face.inputButton(0)->toolTip(), "Strobe to process; Turbo (126)  = continuous");
    slot(0, "nLED(0)");
    {
        std::lock_guard lock(engine.mutex);
        // Connects the clock input to system constant 126, the value the clock's tip names as
        // continuous, so the slot runs on the next tick.
        type<UCV>(TypeId::UCalc3).at(0)->connectInput(0, pos(systemSourceName(Source::Constant0 + 126)));
    }
    tick();
    face.refresh();
    EXPECT_TRUE(face.inputButton(0)->isVisibleTo(&face));
    EXPECT_FALSE(face.inputButton(1)->isVisibleTo(&face));
}

// The connect window names the clock by its own caption; a source removed from the patch reads " Off (0)" at
// once and in every stored snapshot.
TEST_F(UserFuncPanelsTest, TheClockConnectsByNameAndARemovedSourceTurnsOffInEverySnapshot) {
    // Two snapshots are used so the removed source can be checked in each stored copy.
    engine.timers.SnapshotCount = 2;
    type<Value>(TypeId::Value).Create();
    type<UCV>(TypeId::UCalc3).Create();
    auto& face = panel<frmUFPanel<UCVInstance>>(TypeId::UCalc3);
    QString caption;
    // Answers the connect window when the click opens it: it keeps the title and rejects, so
    // click() returns.
    test::ModalAnswer<bxc> window([&](bxc& d) {
        caption = d.windowTitle();
        d.reject();
    });
    face.inputButton(0)->click();
    EXPECT_EQ(caption, "Connect: UCV-01 Clock");

    UCVInstance& ucv = *type<UCV>(TypeId::UCalc3).at(0);
    {
        std::lock_guard lock(engine.mutex);
        // For each snapshot in turn, input 2 is connected to Val-1 and the patch is stored, so
        // both snapshots hold the connection before the Value is unloaded.
        for (std::int16_t s : {0, 1}) {
            engine.timers.CurrentSnapshot = s;
            connect(ucv, 2, "Val-1");
            lists.PatchStoreAll();
        }
        type<Value>(TypeId::Value).Unload(0);
    }
    face.refresh();
    EXPECT_EQ(face.inputButton(2)->text(), " Off (0)");
    // The check reads the stored name of input 2 in each snapshot, not only what the panel shows.
    for (int s : {0, 1}) EXPECT_EQ(type<UCV>(TypeId::UCalc3).Recs[0].In.name(2, s), " Off (0)") << s;
}

}  // namespace
}  // namespace veltmark::userfunc
