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
#include "userfunc/modules/frmUCalc5.h"
#include "userfunc/modules/frmUCalc6.h"
#include "userfunc/modules/frmUCalc7.h"

namespace veltmark::userfunc {
namespace {

// The fixture builds on ClockPanelFixture and keeps a reference to the engine's UserFunctions
// state, which it registers the formula library into.
struct UserFuncLampPanelsTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    UserFuncLampPanelsTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    void slot(int n, const std::string& text) {
        std::lock_guard lock(engine.mutex);
        // The text is wrapped as "fnEval(" + text + ")" before parsing. The description "slot n"
        // is what the UFX name tip shows below.
        uf.SlotExpr[static_cast<std::size_t>(n)] = uf.parser.ucParse("fnEval(" + text + ")");
        uf.SlotDesc[static_cast<std::size_t>(n)] = "slot " + std::to_string(n);
    }
    // Slot 0 runs the text once; the panel shows what came of it.
    void run(PanelBase& face, const std::string& text) {
        slot(0, text);
        {
            std::lock_guard lock(engine.mutex);
            // A single clock tick under the lock runs slot 0 once; the panel is refreshed only
            // after the lock is released.
            lists.ClockTick();
        }
        face.refresh();
    }
    // The lamps the grid repainted for the changes shown since the last call (controls above the grid
    // repaint their own places through it).
    static QRegion repainted(LampGrid* grid) {
        // Pending paint requests are processed first, so the grid has recorded them before they
        // are taken.
        QApplication::processEvents();
        QRegion lamps;
        for (int i = 0; i < grid->lampCount(); ++i) lamps += grid->lamp(i).place;
        // Repaints outside the lamp places are masked off, and taking the record clears it for the
        // next call.
        return grid->takeRepainted() & lamps;
    }
    // The frame is excluded; widths in the tests are twips divided by 15, for example 1320 / 15 =
    // 88 pixels.
    static QSize inner(const QWidget& face) { return face.contentsRect().size(); }
};

TEST_F(UserFuncLampPanelsTest, AULRPanelLaysOutItsRowAndRepaintsOnlyChangedLamps) {
    type<ULR>(TypeId::UCalc0).Create();
    auto& face = panel<frmUCalc0>(TypeId::UCalc0);
    EXPECT_EQ(face.nameLabel()->text(), "ULR-01");
    ASSERT_EQ(face.lamps()->lampCount(), 1);
    // The single starting lamp is a round 10 by 10 lamp at (70, 23).
    EXPECT_EQ(face.lamps()->lamp(0).place, QRect(70, 23, 10, 10));
    EXPECT_TRUE(face.lamps()->lamp(0).round);
    EXPECT_FALSE(face.lamps()->isLit(0));
    EXPECT_EQ(inner(face).width(), 1320 / 15);

    run(face, "nLED(0)");
    // nLED(0) removes every lamp but keeps the starting width of 88 pixels.
    EXPECT_EQ(face.lamps()->lampCount(), 0);
    EXPECT_EQ(inner(face).width(), 1320 / 15);
    run(face, "nLED(40)");
    // Forty are asked for and 32 appear, each with its own number, and the width grows to 6420 /
    // 15 = 428.
    EXPECT_EQ(face.lamps()->lampCount(), 32);
    EXPECT_EQ(face.lamps()->numberCount(), 32);
    EXPECT_EQ(inner(face).width(), 6420 / 15);

    run(face, "nLED(8)");
    // This call throws away the repaints caused by the nLED(8) relayout.
    repainted(face.lamps());
    // 5 is binary 101, which lights lamps 0 and 2 and leaves the other six dark.
    run(face, "LED(5), out(3)");
    EXPECT_EQ(face.outputBox()->text(), "3");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(face.lamps()->isLit(i), i == 0 || i == 2) << "lamp " << i;
    const QRegion painted = repainted(face.lamps());
    EXPECT_EQ(painted, QRegion(face.lamps()->lamp(0).place) + face.lamps()->lamp(2).place)
        << "only the two lamps that changed";
}

TEST_F(UserFuncLampPanelsTest, AUFOPanelShowsTheIndicatorsItsSlotChoosesAndTracksItsPad) {
    type<UFO>(TypeId::UCalc7).Create();
    auto& face = panel<frmUCalc7>(TypeId::UCalc7);
    EXPECT_TRUE(face.lamp()->isVisibleTo(&face));
    EXPECT_FALSE(face.button()->isVisibleTo(&face));
    EXPECT_FALSE(face.pad()->isVisibleTo(&face));

    // The hidden pad: a press on its place reaches the panel (which drags), not the pad.
    const QPoint padMiddle = face.pad()->geometry().center();
    // The hidden pad is not the child at its own centre, so presses there go to the panel.
    EXPECT_NE(face.childAt(padMiddle), face.pad());
    QTest::mousePress(&face, Qt::LeftButton, {}, padMiddle);
    QTest::mouseRelease(&face, Qt::LeftButton, {}, padMiddle);
    auto& ufo = *type<UFO>(TypeId::UCalc7).at(0);
    EXPECT_EQ(ufo.MouseFlag, 0);
    EXPECT_EQ(ufo.MouseButton, 0);

    run(face, "nLED(3), LED(1)");
    EXPECT_TRUE(face.button()->isVisibleTo(&face));
    EXPECT_TRUE(face.lamp()->isLit(0));
    // Lamp 0 goes out while the button stays checked, so the two follow different parts of the LED
    // value.
    run(face, "LED(2)");
    EXPECT_FALSE(face.lamp()->isLit(0));
    EXPECT_TRUE(face.button()->isChecked());
    face.button()->click();  // the user releases it: In1 reads 0
    // 0 + 5 shows 5, so the released button reads 0.
    run(face, "out(in1 + 5)");
    EXPECT_EQ(face.outputBox()->text(), "5");

    // A negative LED value with nLED(4) swaps the lamp for the pad, which shows the number as
    // text.
    run(face, "nLED(4), LED(-12)");
    EXPECT_TRUE(face.pad()->isVisibleTo(&face));
    EXPECT_FALSE(face.lamp()->isVisibleTo(&face));
    EXPECT_EQ(face.pad()->text(), "-12");

    QTest::mousePress(face.pad(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    EXPECT_EQ(ufo.MouseShift, 1);
    // The pad reports movement relative to the press at (20, 10): moving to (30, 4) gives X = 30 -
    // 20 = 10 and Y = 10 - 4 = 6, so upward is positive.
    QTest::mouseMove(face.pad(), QPoint(30, 4));
    EXPECT_EQ(ufo.MouseFlag, 1);
    EXPECT_EQ(ufo.MouseX, 10);
    EXPECT_EQ(ufo.MouseY, 6);
    QTest::mouseRelease(face.pad(), Qt::LeftButton, {}, QPoint(30, 4));
    // Release clears the flag but keeps the last offsets.
    EXPECT_EQ(ufo.MouseFlag, 0);
    EXPECT_EQ(ufo.MouseX, 10);
}

TEST_F(UserFuncLampPanelsTest, AUFXPanelFollowsItsFormulaInputAndShapesItsColumnByCount) {
    type<UFX>(TypeId::UCalc5).Create();
    auto& face = panel<frmUCalc5>(TypeId::UCalc5);
    ASSERT_EQ(face.lamps()->lampCount(), 1);
    EXPECT_EQ(face.lamps()->lamp(0).place, QRect(67, 23, 10, 10));
    EXPECT_EQ(face.inputButton(5)->toolTip(), "Select Formula Number");

    auto& ufx = *type<UFX>(TypeId::UCalc5).at(0);
    slot(12, "out(12)");
    slot(40, "out(40)");
    // The formula input is wired to the system source 40 places after Constant0; the name tip then
    // reads "slot 40" after a single tick.
    connect(ufx, UFXInstance::kFormula, systemSourceName(Source::Constant0 + 40));
    {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    face.refresh();
    EXPECT_EQ(face.nameLabel()->toolTip(), "slot 40") << "the tip follows the formula input without a clock";

    const struct {
        int count;
        QRect last;
        bool round;
    } forms[] = {{20, QRect(65, 5 * 15 + 21, 14, 6), false},
                 {6, QRect(65, 9 * 5 + 21, 14, 7), false},
                 {5, QRect(67, 17 * 4 + 23, 10, 10), true}};
    for (const auto& f : forms) {
        const auto lamps = frmUCalc5::lampsFor(f.count);
        ASSERT_FALSE(lamps.empty());
        EXPECT_EQ(static_cast<int>(lamps.size()), std::min(f.count, 16));
        EXPECT_EQ(lamps.back().place, f.last) << f.count;
        EXPECT_EQ(lamps.back().round, f.round) << f.count;
    }
}

TEST_F(UserFuncLampPanelsTest, AULMPanelSizesItsGridAndSwitchesCellsUnderTheMouse) {
    type<ULM>(TypeId::UCalc6).Create();
    auto& face = panel<frmUCalc6>(TypeId::UCalc6);
    auto& ulm = *type<ULM>(TypeId::UCalc6).at(0);
    EXPECT_EQ(face.lamps()->lampCount(), 16);
    // The default grid is 16 lamps, and the inner size is 4020 / 15 by 630 / 15, that is 268 by 42
    // pixels.
    EXPECT_EQ(inner(face), QSize(4020 / 15, 630 / 15));
    EXPECT_TRUE(face.lockBox()->isVisibleTo(&face));

    // A positive and a negative nLED of 32 give a 32 by 32 grid of 1024 lamps, and an inner size
    // of 399 by 352 pixels.
    run(face, "nLED(32), nLED(-32)");
    EXPECT_EQ(face.lamps()->lampCount(), 1024);
    EXPECT_EQ(inner(face), QSize(5985 / 15, 5280 / 15));

    // 8 columns and 4 rows give 32 lamps, numbered row by row, so row 2, column 3 is lamp 2 × 8 +
    // 3 = 19.
    run(face, "nLED(8), nLED(-4)");
    EXPECT_EQ(face.lamps()->lampCount(), 32);
    const QPoint cell = face.lamps()->lamp(2 * 8 + 3).place.center();  // row 2, column 3
    QTest::mouseClick(&face, Qt::LeftButton, {}, cell);
    EXPECT_TRUE(face.lamps()->isLit(2 * 8 + 3));
    // Column 3 is bit 3 of the row's bits, which gives 8.
    EXPECT_EQ(ulm.rec().RowBits[2], 8);

    face.lockBox()->click();
    QTest::mouseClick(&face, Qt::LeftButton, {}, cell);
    EXPECT_TRUE(face.lamps()->isLit(2 * 8 + 3)) << "locked: the press only reports the cell";
    run(face, "out(inC * 100 + in4)");
    EXPECT_EQ(face.outputBox()->text(), "102");

    // This call clears the repaint record before the LM. runs are compared.
    repainted(face.lamps());
    run(face, "LM.(0, 1), LED(5)");
    EXPECT_TRUE(face.lamps()->isLit(0));
    EXPECT_EQ(repainted(face.lamps()), QRegion(face.lamps()->lamp(0).place));
    run(face, "LM.(0, 3), LED(5)");
    // The same LED value is shown again, so no lamp changes and nothing repaints.
    EXPECT_TRUE(repainted(face.lamps()).isEmpty()) << "the same LED value redraws nothing";

    run(face, "nLED(0)");
    EXPECT_EQ(face.lamps()->lampCount(), 0);
    EXPECT_FALSE(face.lockBox()->isVisibleTo(&face));
    // With no lamps the lock box hides and the height drops to 360 / 15 = 24 pixels.
    EXPECT_EQ(inner(face), QSize(4020 / 15, 360 / 15));
}

}  // namespace
}  // namespace veltmark::userfunc
