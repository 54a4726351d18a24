// The lamp panels of the user functions: their layouts, what they light, and the mouse on the UFO pad and
// the ULM grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <mutex>
#include <string>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "userfunc/library/LedMatrix.h"
#include "userfunc/modules/frmUCalc0.h"

namespace veltmark::userfunc {
namespace {

struct UserFuncLampPanelsTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    UserFuncLampPanelsTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    void slot(int n, const std::string& text) {
        std::lock_guard lock(engine.mutex);
        uf.SlotExpr[static_cast<std::size_t>(n)] = uf.parser.ucParse("fnEval(" + text + ")");
        uf.SlotDesc[static_cast<std::size_t>(n)] = "slot " + std::to_string(n);
    }
    // Slot 0 runs the text once; the panel shows what came of it.
    void run(PanelBase& face, const std::string& text) {
        slot(0, text);
        {
            std::lock_guard lock(engine.mutex);
            lists.ClockTick();
        }
        face.refresh();
    }
    // The lamps the grid repainted for the changes shown since the last call (controls above the grid
    // repaint their own places through it).
    static QRegion repainted(LampGrid* grid) {
        QApplication::processEvents();
        QRegion lamps;
        for (int i = 0; i < grid->lampCount(); ++i) lamps += grid->lamp(i).place;
        return grid->takeRepainted() & lamps;
    }
    static QSize inner(const QWidget& face) { return face.contentsRect().size(); }
};

TEST_F(UserFuncLampPanelsTest, AULRPanelLaysOutItsRowAndRepaintsOnlyChangedLamps) {
    type<ULR>(TypeId::UCalc0).Create();
    auto& face = panel<frmUCalc0>(TypeId::UCalc0);
    EXPECT_EQ(face.nameLabel()->text(), "ULR-01");
    ASSERT_EQ(face.lamps()->lampCount(), 1);
    EXPECT_EQ(face.lamps()->lamp(0).place, QRect(70, 23, 10, 10));
    EXPECT_TRUE(face.lamps()->lamp(0).round);
    EXPECT_FALSE(face.lamps()->isLit(0));
    EXPECT_EQ(inner(face).width(), 1320 / 15);

    run(face, "nLED(0)");
    EXPECT_EQ(face.lamps()->lampCount(), 0);
    EXPECT_EQ(inner(face).width(), 1320 / 15);
    run(face, "nLED(40)");
    EXPECT_EQ(face.lamps()->lampCount(), 32);
    EXPECT_EQ(face.lamps()->numberCount(), 32);
    EXPECT_EQ(inner(face).width(), 6420 / 15);

    run(face, "nLED(8)");
    repainted(face.lamps());
    run(face, "LED(5), out(3)");
    EXPECT_EQ(face.outputBox()->text(), "3");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(face.lamps()->isLit(i), i == 0 || i == 2) << "lamp " << i;
    const QRegion painted = repainted(face.lamps());
    EXPECT_EQ(painted, QRegion(face.lamps()->lamp(0).place) + face.lamps()->lamp(2).place)
        << "only the two lamps that changed";
}

}  // namespace
}  // namespace veltmark::userfunc
