/*
 * Tests the knob grid widget on its own and the knob sequencer panels built on it. KnobGrid turns
 * mouse events into a cell and a value, emits pressed, dragged and released signals, and draws one
 * frame per knob from KnobPictures. The panel tests check that presses turn or audition knobs on
 * the live instance, how the lock box, LockModules and hiding the panel change that, and that the
 * knob set survives a patch image. The fixture creates one eight-knob sequencer, seeds its knobs
 * with 10 to 80, connects the stage input to "~ 127" and ticks once, so the instance sits on stage
 * 7 with output 80.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/fill/FillDialog.h"
#include "gui/widgets/KnobPictures.h"
#include "gui/widgets/SourceButton.h"
#include "modules/knobs/KnobCatalog.h"
#include "modules/knobs/frmKnob.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

// Side of one square knob cell in pixels; the grid test below shows 3 columns at 69 pixels, 23
// each.
constexpr double kCell = Xtras::KnobPixels;

// Where the mouse goes on a knob: its centre, and points straight above it (the value 64) and down and
// to the right of it at 45 degrees (111), measured from the centre of the knob pressed.
QPointF centreOf(int knob) { return {knob * kCell + kCell / 2, kCell / 2}; }
// 8 pixels straight up from the pressed knob's centre reads as 64.
QPointF above(int knob) { return centreOf(knob) + QPointF(0, -8); }
QPointF downRight(int knob, double reach) { return centreOf(knob) + QPointF(reach, reach); }

// Compares the drawn pixels of the cell with the reference frame, so it checks what is painted
// rather than a stored index.
bool shows(const KnobGrid& grid, int column, int row, int set, int frame) {
    return grid.picture().copy(KnobGrid::cellRect(column, row)) == KnobPictures::frame(set, frame);
}

struct KnobPanelsTest : test::ClockPanelFixture {
    KnobSeq<8>& eight = type<KnobSeq<8>>(TypeId::Knob8);

    KnobPanelsTest() {
        eight.Create();
        instance().KnobVal = {10, 20, 30, 40, 50, 60, 70, 80};
        // The "~ 127" source puts the sequencer on stage 7 after the tick, making its output
        // KnobVal[7], 80.
        instance().connectInput(0, pos("~ 127"));  // stage 7
        lists.ClockTick();
    }
    KnobInstance<8>& instance() { return *eight.at(0); }
    frmKnob<8>& knobPanel() { return panel<frmKnob<8>>(TypeId::Knob8); }

    // Press and drag take the changing button and the held buttons separately, as Qt events do; a
    // move changes no button, and a release leaves none held, which is what ends a press.
    void press(KnobGrid* grid, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
        sendMouse(grid, QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    void drag(KnobGrid* grid, QPointF to, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
        sendMouse(grid, QEvent::MouseMove, to, Qt::NoButton, buttons, modifiers);
    }
    void release(KnobGrid* grid, QPointF at, Qt::MouseButton button) {
        sendMouse(grid, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
};

TEST(KnobGridTest, AValueShowsFrameValuePlus96OfTheKnobSetAndTheSetsDiffer) {
    KnobGrid grid(nullptr, 3, 2);
    // 3 columns and 2 rows of 23-pixel cells give 69 x 46.
    ASSERT_EQ(grid.size(), QSize(69, 46));
    EXPECT_TRUE(shows(grid, 2, 1, 0, 96));  // every knob starts at 0
    // Column 0 holds 0 and 32, column 1 holds 64 and 127, column 2 holds 5 and 6.
    const std::uint8_t values[] = {0, 32, 64, 127, 5, 6};  // column by column
    grid.setValues(values);
    // Frames wrap past 127: 0 + 96 = 96, 32 + 96 = 128 shows frame 0, 64 + 96 = 160 shows 32, 127
    // + 96 = 223 shows 95, 5 + 96 = 101.
    EXPECT_TRUE(shows(grid, 0, 0, 0, 96));
    EXPECT_TRUE(shows(grid, 0, 1, 0, 0));
    EXPECT_TRUE(shows(grid, 1, 0, 0, 32));
    EXPECT_TRUE(shows(grid, 1, 1, 0, 95));
    // Changing the set swaps pictures but keeps the values, so the same frame numbers still hold.
    grid.setKnobSet(2);
    EXPECT_TRUE(shows(grid, 1, 1, 2, 95));
    EXPECT_TRUE(shows(grid, 2, 0, 2, 101));

    // Each set has distinct frames and differs from the next set, wrapping from the last to the
    // first.
    for (int set = 0; set < Xtras::KnobStyles; ++set) {
        EXPECT_NE(KnobPictures::frame(set, 0), KnobPictures::frame(set, 1)) << set;
        EXPECT_NE(KnobPictures::frame(set, 0), KnobPictures::frame((set + 1) % Xtras::KnobStyles, 0)) << set;
    }
    grid.setMarked(QPoint(1, 1));
    EXPECT_EQ(grid.marked(), QPoint(1, 1));
    EXPECT_TRUE(shows(grid, 1, 1, 2, 95));  // the outline is drawn over the picture, not into it
}

// The grid reports the pressed cell and the modifiers as the modules take them, drags around the pressed
// knob's centre wherever the mouse goes, and one release when the last button goes up.
TEST(KnobGridTest, APressReportsItsCellAndDragsKeepThatCell) {
    KnobGrid grid(nullptr, 4, 2);
    grid.show();
    QSignalSpy pressed(&grid, &KnobGrid::knobPressed);
    QSignalSpy dragged(&grid, &KnobGrid::knobDragged);
    QSignalSpy released(&grid, &KnobGrid::knobReleased);

    // Centre of the cell at column 2, row 1.
    const QPointF cell21(2 * kCell + kCell / 2, kCell + kCell / 2);
    // Left reports as button 1, Shift and Alt as shift bits 1 and 4, and 8 pixels above the centre
    // as value 64.
    sendMouse(&grid, QEvent::MouseButtonPress, cell21 + QPointF(0, -8), Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_EQ(pressed.count(), 1);
    const auto p = pressed[0][0].value<KnobMouse>();
    EXPECT_EQ(p.column, 2);
    EXPECT_EQ(p.row, 1);
    EXPECT_EQ(p.buttons, 1);
    EXPECT_EQ(p.shift, 1 | 4);
    EXPECT_EQ(p.value, 64);

    sendMouse(&grid, QEvent::MouseButtonPress, cell21, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);  // part of the press already open
    // The move lands in another cell, but the press stays on column 2; 30 pixels down-right at 45
    // degrees reads 111, and Ctrl alone reports as shift 2.
    sendMouse(&grid, QEvent::MouseMove, cell21 + QPointF(30, 30), Qt::NoButton, Qt::LeftButton | Qt::RightButton,
              Qt::ControlModifier);
    ASSERT_EQ(dragged.count(), 1);
    const auto d = dragged[0][0].value<KnobMouse>();
    EXPECT_EQ(d.column, 2);
    EXPECT_EQ(d.row, 1);
    EXPECT_EQ(d.buttons, 1 | 2);
    EXPECT_EQ(d.shift, 2);
    EXPECT_EQ(d.value, 111);
    // Releasing Right while Left is still held keeps the press open.
    sendMouse(&grid, QEvent::MouseButtonRelease, cell21, Qt::RightButton, Qt::LeftButton);
    EXPECT_EQ(released.count(), 0);
    sendMouse(&grid, QEvent::MouseButtonRelease, cell21, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(released.count(), 1);
    EXPECT_FALSE(grid.pressOpen());

    // A press on the very edge stays within the grid.
    sendMouse(&grid, QEvent::MouseButtonPress, QPointF(4 * kCell, 2 * kCell), Qt::MiddleButton, Qt::MiddleButton);
    const auto edge = pressed[1][0].value<KnobMouse>();
    EXPECT_EQ(edge.column, 3);
    EXPECT_EQ(edge.row, 1);
    EXPECT_EQ(edge.buttons, 4);
}

TEST(KnobGridTest, APressThatLosesItsReleaseEndsAsOne) {
    QWidget window;
    auto* grid = new KnobGrid(&window, 2, 1);
    window.show();
    QSignalSpy released(grid, &KnobGrid::knobReleased);

    sendMouse(grid, QEvent::MouseButtonPress, centreOf(0), Qt::LeftButton, Qt::LeftButton);
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();  // blocks the window under the press
    QApplication::processEvents();
    // Blocking the window ends the open press with a release of its own.
    EXPECT_EQ(released.count(), 1);
    dialog.hide();

    sendMouse(grid, QEvent::MouseButtonPress, centreOf(1), Qt::LeftButton, Qt::LeftButton);
    // Hiding ends the press too, and the later real release is not reported a second time.
    window.hide();
    EXPECT_EQ(released.count(), 2);
    sendMouse(grid, QEvent::MouseButtonRelease, centreOf(1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(released.count(), 2);
}

TEST_F(KnobPanelsTest, EveryKnobSequencerGetsAPanelOfItsKnobs) {
    int n = 0;
    // One panel for each size in kKnobSizes, counted so the test sees all six.
    forEachSize<kKnobSizes>([&]<int N>(TypeId id) {
        engine.type(id)->Create();
        auto& p = panel<frmKnob<N>>(id);
        EXPECT_EQ(p.knobRow()->columns(), N);
        // The panel width is the face's width in twips converted to pixels, plus the frame on both
        // sides.
        EXPECT_EQ(p.width(), KnobFace::widthTwips(N) / kTwipsPerPixel + 2 * p.frameWidth());
        for (const QWidget* child : p.template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(child->geometry().right(), p.contentsRect().right()) << typeInfo(id).name;
        EXPECT_EQ(p.knobSetButton()->toolTip(), "Knob Graphics");
        EXPECT_EQ(p.inputButton(0)->toolTip(), "Stage Select");
        ++n;
    });
    EXPECT_EQ(n, 6);
}

TEST_F(KnobPanelsTest, ThePanelShowsTheKnobsTheStageAndTheOutput) {
    frmKnob<8>& p = knobPanel();
    // Knob 3 holds the seeded 40, and its cell shows that value's frame.
    EXPECT_EQ(p.knobRow()->value(3, 0), 40);
    EXPECT_TRUE(shows(*p.knobRow(), 3, 0, 0, KnobPictures::frameFor(40)));
    EXPECT_EQ(p.stageLamps()->lit(), 7);
    EXPECT_EQ(p.outputBox()->value(), 80);
    EXPECT_EQ(p.inputButton(0)->text(), "~ 127");
    EXPECT_EQ(p.knobSetButton()->text(), "1");
}

TEST_F(KnobPanelsTest, AShiftCtrlPressTurnsTheKnobToTheMouseAndADragFollowsUntilTheRelease) {
    frmKnob<8>& p = knobPanel();
    KnobGrid* row = p.knobRow();
    // Shift with Ctrl turns knob 2 to 64 and moves the stage to 2, so the output plays the new
    // value at once.
    press(row, above(2), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(instance().KnobVal[2], 64);
    EXPECT_EQ(instance().output(), 64);
    EXPECT_EQ(p.stageLamps()->lit(), 2);
    EXPECT_EQ(p.outputBox()->value(), 64);

    // The press stays on knob 2 even though the mouse is over later knobs; knob 3 keeps 40.
    drag(row, downRight(2, 30), Qt::LeftButton);  // well into the next knobs: knob 2 still turns
    EXPECT_EQ(instance().KnobVal[2], 111);
    EXPECT_EQ(instance().KnobVal[3], 40);
    EXPECT_TRUE(shows(*row, 2, 0, 0, KnobPictures::frameFor(111)));
    EXPECT_EQ(p.outputBox()->value(), 111);

    // The release hands the stage back to the clock: stage 7 and output 80 again.
    release(row, downRight(2, 30), Qt::LeftButton);
    EXPECT_EQ(instance().CurrentStage, 7);
    EXPECT_EQ(instance().output(), 80);
    EXPECT_EQ(p.stageLamps()->lit(), 7);
}

TEST_F(KnobPanelsTest, TheLockBoxKeepsTheKnobsButAPressStillAuditions) {
    frmKnob<8>& p = knobPanel();
    p.lockBox()->click();
    EXPECT_TRUE(instance().locked());
    // Under the lock, Shift alone still moves the output to knob 1's value of 20 but leaves the
    // knob unchanged; the release restores 80.
    press(p.knobRow(), centreOf(1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(instance().KnobVal[1], 20);
    EXPECT_EQ(instance().output(), 20);
    release(p.knobRow(), centreOf(1), Qt::LeftButton);
    EXPECT_EQ(instance().output(), 80);
}

TEST_F(KnobPanelsTest, APressEndsWhenThePanelIsHidden) {
    frmKnob<8>& p = knobPanel();
    // A right press auditions knob 4, sending its value of 50.
    press(p.knobRow(), centreOf(4), Qt::RightButton);
    EXPECT_EQ(instance().output(), 50);
    // Hiding the panel ends the press, putting back stage 7, SavedOn 0 and output 80.
    p.hide();
    EXPECT_EQ(instance().CurrentStage, 7);
    EXPECT_EQ(instance().SavedOn, 0);
    EXPECT_EQ(instance().output(), 80);
}

TEST_F(KnobPanelsTest, TheKnobSetButtonCyclesAndTheSetSurvivesReloadButNotARecall) {
    frmKnob<8>& p = knobPanel();
    QStringList captions;
    // From caption "1" the button reads 2, 3, 1; one more click selects set index 1, shown as
    // caption "2".
    for (int i = 0; i < 3; ++i) {
        p.knobSetButton()->click();
        captions << p.knobSetButton()->text();
    }
    EXPECT_EQ(captions, (QStringList{"2", "3", "1"}));
    p.knobSetButton()->click();
    EXPECT_EQ(p.knobRow()->knobSet(), 1);
    EXPECT_TRUE(shows(*p.knobRow(), 0, 0, 1, KnobPictures::frameFor(10)));

    lists.PatchChangeAll();
    p.refresh();
    EXPECT_EQ(p.knobSetButton()->text(), "2");

    // Writing a patch image and loading it back builds a new panel, which still shows caption "2"
    // with set index 1.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    frmKnob<8>& reloaded = knobPanel();
    EXPECT_EQ(reloaded.knobSetButton()->text(), "2");
    EXPECT_EQ(reloaded.knobRow()->knobSet(), 1);
}

TEST_F(KnobPanelsTest, UnderLockModulesTheStageButtonOpensNothing) {
    frmKnob<8>& p = knobPanel();
    // With LockModules set, the stage button opens no connect dialog, so the answer never runs.
    engine.xtras.LockModules = true;
    {
        ModalAnswer<bxc> locked([](bxc& d) { d.reject(); });
        p.inputButton(0)->click();
        EXPECT_FALSE(locked.answered);
    }

    engine.xtras.LockModules = false;
    QString caption;
    ModalAnswer<bxc> open([&](bxc& d) {
        caption = d.windowTitle();
        d.reject();
    });
    p.inputButton(0)->click();
    EXPECT_TRUE(open.answered);
    // The dialog title joins the record's name and the input's caption.
    EXPECT_EQ(caption, "Connect: Knob08-1 Stage");
}

TEST_F(KnobPanelsTest, TheFillEditorsEditsShowOnTheKnobsAndCancelBringsTheOldValuesBack) {
    frmKnob<8>& p = knobPanel();
    QString caption;
    int shown = -1;
    int sent = -1;
    // While the fill dialog is open, values returned from the fill buffer show on the knobs
    // without reaching the output, and cancelling restores them.
    ModalAnswer<FillDialog> answer([&](FillDialog& dialog) {
        caption = dialog.windowTitle();
        {
            std::lock_guard lock(engine.mutex);
            UpdateSeq& fill = engine.state<UpdateSeq>();
            // Step 7 of the fill buffer becomes 5 and is returned to the knobs under the engine
            // lock.
            fill.FillBuffer[7] = 5;
            fill.ReturnFillValues();
        }
        p.refresh();
        shown = p.knobRow()->value(7, 0);
        sent = instance().output();
        dialog.reject();
    });
    p.fillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Fill: Knob08-1");
    EXPECT_EQ(shown, 5);
    // The output keeps knob 7's old 80 while the dialog is open, and after the cancel knob 7 shows
    // 80 again.
    EXPECT_EQ(sent, 80);
    EXPECT_EQ(p.knobRow()->value(7, 0), 80);
}

}  // namespace
}  // namespace veltmark
