// The panels of the user-function types with press buttons and with lamps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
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
#include "userfunc/modules/fVal32.h"
#include "userfunc/modules/frmUFPanel.h"
#include "userfunc/modules/frmUFSldr.h"
#include "gui/GuiTestSupport.h"

namespace veltmark::userfunc {
namespace {

// The fixture builds on ClockPanelFixture, registers the formula library and provides helpers that
// write a slot, tick the clock once and wire an input, each under the engine mutex.
struct UserFuncPanelsBTest : test::ClockPanelFixture {
    UserFunctions& uf = engine.state<UserFunctions>();

    UserFuncPanelsBTest() {
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    void slot(int n, const std::string& text) {
        std::lock_guard lock(engine.mutex);
        // Unlike the lamp-panel fixture, no description is set here.
        uf.SlotExpr[static_cast<std::size_t>(n)] = uf.parser.ucParse("fnEval(" + text + ")");
    }
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    void clockOf(ModuleInstance& inst, int input) {
        std::lock_guard lock(engine.mutex);
        // The input is connected by the position of a system source 126 places after Constant0.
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
    // The size is kept to show below that hiding a button does not resize the panel.
    const QSize size = face.size();

    slot(0, "out(in2 + 2 * in3)");
    // One click and one tick give 2, so the pressed button feeds the expression.
    face.pressButton(1)->click();
    tick();
    face.refresh();
    EXPECT_EQ(face.outputBox()->text(), "2");

    // The first ToolTip string goes to input 0, then the next ones go in order, so "d" lands on
    // press button 2.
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
    // Button 1 is hidden by nLED(1) yet still checked by LED(2), so hidden buttons keep following
    // the LED value.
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
    // The clocked panel has one more row: (810 - 555) / 15 = 17 pixels.
    EXPECT_EQ(clockedLow - freeLow, (810 - 555) / 15) << "the clock's row";
    EXPECT_TRUE(clocked.inputButton(16)->isVisibleTo(&clocked)) << "the clock always shows";
    EXPECT_FALSE(free.inputButton(0)->isVisibleTo(&free));

    // nLED(3) adds three input rows of 270 / 15 = 18 pixels each. 65536 + 4 sets bits 16 and 2,
    // which light lamps 16 and 2.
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

// The settings dialog edits the ticked sliders: ranges are positive and at least 0.1, texts that are no
// numbers change nothing, Clear unticks or ticks all, a new count unticks every row and hides the others.
TEST_F(UserFuncPanelsBTest, TheSliderSettingsEditTheTickedSliders) {
    UFSliderSettings start;
    start.ranges.fill(127.0f);
    start.colours.fill(1);
    // Rows 9 and 11 get colour 2 so that invertColour(2) below has exactly those two rows to tick.
    start.colours[9] = 2;
    start.colours[11] = 2;
    fVal32 dialog(start, nullptr);
    const auto ticked = [&] {
        int n = 0;
        for (int i = 0; i < kUFSliders; ++i) n += dialog.row(i)->isChecked() ? 1 : 0;
        return n;
    };
    // Rows 3 and 5 are ticked; Set changes only ticked rows, and unticked row 4 stays at 127.
    dialog.row(3)->click();
    dialog.row(5)->click();
    EXPECT_EQ(dialog.rangeBox()->text(), "127") << "a ticked row shows its settings";
    const struct {
        QLineEdit* box;
        QPushButton* set;
        const char* text;
        float range, offset;
    } cases[] = {
        {dialog.rangeBox(), dialog.setRangeButton(), "-5", 5.0f, 0.0f},
        {dialog.rangeBox(), dialog.setRangeButton(), "0", 0.1f, 0.0f},
        {dialog.rangeBox(), dialog.setRangeButton(), "abc", 0.1f, 0.0f},
        {dialog.offsetBox(), dialog.setOffsetButton(), "-2.5", 0.1f, -2.5f},
        {dialog.offsetBox(), dialog.setOffsetButton(), "x1", 0.1f, -2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.box->setText(QString::fromLatin1(c.text));
        c.set->click();
        EXPECT_EQ(dialog.settings().ranges[5], c.range);
        EXPECT_EQ(dialog.settings().offsets[5], c.offset);
        EXPECT_EQ(dialog.settings().ranges[4], 127.0f) << "unticked";
    }

    // Inverting colour 2 ticks rows 9 and 11 and leaves row 3 ticked.
    dialog.invertColour(2);
    EXPECT_TRUE(dialog.row(9)->isChecked() && dialog.row(11)->isChecked() && dialog.row(3)->isChecked());
    // Clear unticks all while any row is ticked; pressed again with none ticked, it ticks all 64.
    dialog.clearButton()->click();
    EXPECT_EQ(ticked(), 0);
    dialog.clearButton()->click();
    EXPECT_EQ(ticked(), 64);

    // A new count of 8 unticks every row and shows only rows 0 to 7.
    dialog.countSlider()->setValue(8);
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(dialog.settings().count, 8);
    EXPECT_TRUE(dialog.row(7)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.row(8)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.row(63)->isVisibleTo(&dialog));
}

// The panel: a drag to the top reads the whole range; the settings count only after OK.
TEST_F(UserFuncPanelsBTest, TheUFSlidersPanelDragsAndTakesItsSettingsOnlyAfterOk) {
    auto& sliders = type<UFSldr>(TypeId::UFSldr);
    sliders.Create();
    auto& face = panel<frmUFSldr>(TypeId::UFSldr);
    const int sixteenWide = face.width();
    // x = 2 + 11 × 4 + 5 = 51 falls on bar index 4. Dragging far above the panel reads the full
    // 127 and gives the full bar height of 60.
    QTest::mousePress(&face, Qt::LeftButton, {}, QPoint(2 + 11 * 4 + 5, 70));
    QTest::mouseMove(&face, QPoint(2 + 11 * 4 + 5, -2000));
    QTest::mouseRelease(&face, Qt::LeftButton, {}, QPoint(2 + 11 * 4 + 5, -2000));
    face.refresh();
    EXPECT_EQ(face.readingBox()->text(), "127");
    EXPECT_EQ(face.stageBox()->text(), "5");
    EXPECT_EQ(face.barHeight(4), 60);

    // The helper ticks all rows, sets range 9 and count 8, then accepts or cancels.
    const auto change = [](QWidget* modal, bool ok) {
        auto* dialog = dynamic_cast<fVal32*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->clearButton()->click();  // ticks all
        dialog->rangeBox()->setText(QStringLiteral("9"));
        dialog->setRangeButton()->click();
        dialog->countSlider()->setValue(8);
        ok ? dialog->accept() : dialog->reject();
    };
    const UFSliderRecord before = sliders.Recs[0];
    test::whenModalShows([&](QWidget* modal) { change(modal, false); });
    face.setup();
    // After Cancel both the scale and the count of 16 stay as they were.
    EXPECT_EQ(sliders.Recs[0].SliderScale, before.SliderScale);
    EXPECT_EQ(sliders.Recs[0].SliderCount, 16);
    test::whenModalShows([&](QWidget* modal) { change(modal, true); });
    face.setup();
    // Row 63 got range 9 while it was ticked, before the count change hid it.
    EXPECT_EQ(sliders.Recs[0].SliderScale[63], 9.0f);
    EXPECT_EQ(sliders.Recs[0].SliderCount, 8);
    // Eight fewer sliders of 165 / 15 = 11 pixels each make the panel 88 pixels narrower.
    EXPECT_EQ(sixteenWide - face.width(), 8 * 165 / 15);
    EXPECT_EQ(sliders.Recs[0].SliderValue[4], 1.0f) << "the settings leave the values";
}

}  // namespace
}  // namespace veltmark::userfunc
