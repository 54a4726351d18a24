/*
 * Tests the Rhythm clock panel by sending mouse events to its lamp rows and checking both the
 * instance's data and what the panel's widgets show. The fixture creates one Rhythm instance and
 * fetches its panel. Helpers turn a lamp index into the centre of that lamp and send a press and
 * release, a double click, or a move. The tests cover toggling steps, setting row lengths, the
 * enable column, copy and paste with Undo across two panels, and the step marks that ticks of the
 * clock produce.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/widgets/LedRow.h"
#include "gui/widgets/ValueBox.h"
#include "modules/clocks/frmRhythm.h"

namespace veltmark {
namespace {

using test::sendMouse;

// `rhythms` is bound when the fixture is built, but `rhythm` and `face` stay null until SetUp has
// run.
struct RhythmPanelTest : test::ClockPanelFixture {
    Rhythm& rhythms = type<Rhythm>(TypeId::Rhythm);
    RhythmInstance* rhythm = nullptr;
    frmRhythm* face = nullptr;

    // Create runs first so that `at(0)` and the panel lookup find the instance that was just made.
    void SetUp() override {
        rhythms.Create();
        rhythm = rhythms.at(0);
        face = &panel<frmRhythm>(TypeId::Rhythm);
    }

    // Aims at the centre of lamp k's rectangle so that the event lands inside that lamp and not on
    // its edge.
    static QPoint at(const LedRow* lamps, int k) { return lamps->lampRect(k).center(); }
    // The press carries the left button as held, and the release carries no buttons, matching the
    // button state a real mouse reports.
    static void click(LedRow* lamps, int k) {
        sendMouse(lamps, QEvent::MouseButtonPress, at(lamps, k), Qt::LeftButton, Qt::LeftButton);
        sendMouse(lamps, QEvent::MouseButtonRelease, at(lamps, k), Qt::LeftButton, Qt::NoButton);
    }
    // What the window system sends for a double click: a click, then the second press as a double click.
    static void doubleClick(LedRow* lamps, int k) {
        click(lamps, k);
        sendMouse(lamps, QEvent::MouseButtonDblClick, at(lamps, k), Qt::LeftButton, Qt::LeftButton);
        sendMouse(lamps, QEvent::MouseButtonRelease, at(lamps, k), Qt::LeftButton, Qt::NoButton);
    }
    static void hover(LedRow* lamps, int k) {
        sendMouse(lamps, QEvent::MouseMove, at(lamps, k), Qt::NoButton, Qt::NoButton);
    }
};

TEST_F(RhythmPanelTest, AClickOnALampTogglesItsStepAndShowsItsColumn) {
    click(face->row(2), 5);
    EXPECT_TRUE(rhythm->stepOn(2, 5));
    EXPECT_EQ(face->row(2)->bits(), 1u << 5);
    EXPECT_EQ(face->columnLabel()->text(), "5");
    click(face->row(2), 5);
    EXPECT_FALSE(rhythm->stepOn(2, 5));
    EXPECT_EQ(face->row(2)->bits(), 0u);

    // Beyond the row's end the step is set all the same, on a dimmed lamp.
    click(face->row(0), 20);
    EXPECT_TRUE(rhythm->stepOn(0, 20));
    EXPECT_EQ(face->row(0)->length(), 8);
    // Row 0 starts with step 0 on (`Pattern[0]` is 1, as the double-click test shows), so the bits
    // are bit 0 plus bit 20.
    EXPECT_EQ(face->row(0)->bits(), 1u | 1u << 20);
}

TEST_F(RhythmPanelTest, ADoubleClickEndsTheRowAtItsLampAndLeavesTheStepAsItWas) {
    doubleClick(face->row(1), 5);
    // The double click's lamp index plus one gives the length: lamp 5 gives 6. Its leading click
    // sets step 5, yet the pattern ends at 0, so the whole gesture leaves the step unchanged.
    EXPECT_EQ(rhythm->Rows.Length[1], 6);
    EXPECT_EQ(rhythm->Rows.Pattern[1], 0);
    EXPECT_EQ(face->row(1)->length(), 6);
    EXPECT_EQ(face->row(1)->bits(), 0u);

    doubleClick(face->row(0), 0);  // the first lamp ends no row
    // The length stays 8 and step 0 stays on.
    EXPECT_EQ(rhythm->Rows.Length[0], 8);
    EXPECT_EQ(rhythm->Rows.Pattern[0], 1);
}

TEST_F(RhythmPanelTest, TheEnableColumnTurnsRowsOnAndOff) {
    click(face->enableLamps(), 3);
    // Only row 0 starts enabled (0b0001). Lamp 3 adds bit 3 to give 0b1001, and lamp 0 then clears
    // bit 0 to give 0b1000.
    EXPECT_EQ(rhythm->EnableMask, 0b1001);
    EXPECT_EQ(face->enableLamps()->bits(), 0b1001u);
    click(face->enableLamps(), 0);
    EXPECT_EQ(rhythm->EnableMask, 0b1000);
    EXPECT_EQ(face->enableLamps()->bits(), 0b1000u);
}

// The clipboard is one for all Rhythms: rows copied in one panel paste into another, and Undo there swaps
// with what the paste replaced.
TEST_F(RhythmPanelTest, CopyPasteAndUndoMoveTheRowsBetweenPanels) {
    rhythms.Create();
    RhythmInstance* other = rhythms.at(1);
    auto& otherFace = panel<frmRhythm>(TypeId::Rhythm, 1);
    // The second instance gets step 7 on row 3 and a length of 12 (lamp 11 plus one). These are
    // saved as `own` to compare against after Undo.
    click(otherFace.row(3), 7);
    doubleClick(otherFace.row(3), 11);
    const RhythmRows own = other->Rows;

    click(face->row(4), 2);
    doubleClick(face->row(4), 9);
    // The source's row 4 has step 2 on and a length of 10.
    const RhythmRows copied = rhythm->Rows;
    face->copyButton()->click();
    otherFace.pasteButton()->click();
    EXPECT_EQ(other->Rows.Pattern, copied.Pattern);
    EXPECT_EQ(other->Rows.Length, copied.Length);
    EXPECT_EQ(otherFace.row(4)->bits(), 1u << 2);
    EXPECT_EQ(otherFace.row(4)->length(), 10);
    // Row 3 of the target now shows the source's empty row 3, because every row is replaced.
    EXPECT_EQ(otherFace.row(3)->bits(), 0u);
    EXPECT_EQ(other->EnableMask, 1);  // only patterns and lengths move

    otherFace.undoButton()->click();
    EXPECT_EQ(other->Rows.Pattern, own.Pattern);
    EXPECT_EQ(other->Rows.Length, own.Length);
    EXPECT_EQ(otherFace.row(3)->bits(), 1u << 7);
    EXPECT_EQ(otherFace.row(3)->length(), 12);
    // A second Undo brings the pasted rows back, so Undo swaps with the previous contents rather
    // than only stepping back. The source instance is never changed.
    otherFace.undoButton()->click();
    EXPECT_EQ(other->Rows.Pattern, copied.Pattern);
    EXPECT_EQ(rhythm->Rows.Pattern, copied.Pattern);
}

TEST_F(RhythmPanelTest, EnabledRowsMarkTheirStepUnlessThePositionsAreHidden) {
    // Rows 0 and 2 are enabled, and row 2 is cut to 3 steps.
    rhythm->EnableMask = 0b101;
    rhythm->Rows.Length[2] = 3;
    connect(*rhythm, RhythmInstance::kDuration, "~ Turbo");
    for (int k = 0; k < 4; ++k) lists.ClockTick();
    face->refresh();
    // After four ticks, row 0 marks 4 mod 8 = 4 and row 2 marks 4 mod 3 = 1. Row 1 is not enabled,
    // so it marks nothing (-1).
    EXPECT_EQ(face->row(0)->marked(), 4);
    EXPECT_EQ(face->row(1)->marked(), -1);
    EXPECT_EQ(face->row(2)->marked(), 1);
    EXPECT_EQ(face->outLamps()->bits(), rhythm->Out);
    EXPECT_EQ(face->outBox()->text(), QString::number(rhythm->Out));

    // Hovering over a lamp shows its column without clicking it.
    hover(face->row(1), 12);
    EXPECT_EQ(face->columnLabel()->text(), "12");
    face->hideBox()->click();
    EXPECT_TRUE(rhythm->HidePositions);
    EXPECT_EQ(face->row(0)->marked(), -1);
    EXPECT_EQ(face->row(2)->marked(), -1);
    hover(face->row(1), 30);
    EXPECT_EQ(face->columnLabel()->text(), "12");  // no column display while hidden
    click(face->row(1), 30);
    EXPECT_EQ(face->columnLabel()->text(), "30");  // but a press still shows where it was

    face->hideBox()->click();
    EXPECT_FALSE(rhythm->HidePositions);
    EXPECT_EQ(face->row(0)->marked(), 4);
}

TEST_F(RhythmPanelTest, AHeldRhythmMarksNoStep) {
    // A duration source of " On (127)" puts the rhythm in Hold mode. Then no row marks a step, and
    // the hide box's caption reads "Hold".
    connect(*rhythm, RhythmInstance::kDuration, " On (127)");
    lists.ClockTick();
    face->refresh();
    EXPECT_EQ(rhythm->Mode, DurationMode::Hold);
    EXPECT_EQ(face->row(0)->marked(), -1);
    EXPECT_EQ(face->hideBox()->text(), "Hold");
}

}  // namespace
}  // namespace veltmark
