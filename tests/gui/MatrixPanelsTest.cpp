/*
 * Exercises the matrix panel for an 8 x 8 Matrix and its MOut tap: knob drawing, repaint count,
 * row fill, page table naming, the automaton type button with its rule lamps, a pressed knob, the
 * Life boxes of the 4 x 4 size and the tap's parent list. The fixture makes one 8 x 8 instance up
 * front. Tests change it under the engine lock through change(), then tick the clock and refresh
 * the panel to see the result. Modal windows are answered by a ModalAnswer set up before the click
 * that opens them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/SourceButton.h"
#include "gui/fill/FillDialog.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/KnobPictures.h"
#include "modules/matrix/MatrixCatalog.h"
#include "modules/matrix/frmMOut.h"
#include "modules/matrix/frmMatrix.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

using Square = MatrixInstance<8, 8>;

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets the widget still get and handle each paint.
        return false;
    }
};

struct MatrixPanelsTest : test::ClockPanelFixture {
    Matrix<8, 8>& square = type<Matrix<8, 8>>(TypeId::Matrix8x8);

    MatrixPanelsTest() { square.Create(); }
    Square& instance() { return *square.at(0); }
    // Looks up the system source that holds a fixed value, so an input can be tied to that number.
    std::int16_t constant(int value) const { return pos(systemSourceName(Source::Constant0 + value)); }
    frmMatrix<Square>& matrixPanel() { return panel<frmMatrix<Square>>(TypeId::Matrix8x8); }
    // The engine lock is held by the panels' own calls only; tests change the instance between them.
    template <class F>
    void change(F&& f) {
        std::lock_guard lock(engine.mutex);
        f(instance());
    }
};

TEST_F(MatrixPanelsTest, ACellIsDrawnAtItsColumnAndRowInItsValuesFrame) {
    // Cells go column by column: index 3 * 8 + 1 = 25 is column 3, row 1, which cellRect(3, 1)
    // places at (69, 23).
    change([](Square& m) { m.cells()[3 * 8 + 1] = 32; });
    frmMatrix<Square>& p = matrixPanel();
    const QRect cell = KnobGrid::cellRect(3, 1);
    EXPECT_EQ(cell.topLeft(), QPoint(69, 23));
    EXPECT_EQ(p.grid()->picture().copy(cell), KnobPictures::frame(0, 0)) << "value 32 shows frame 0";
    EXPECT_EQ(p.grid()->picture().copy(KnobGrid::cellRect(0, 0)), KnobPictures::frame(0, 96));
}

TEST_F(MatrixPanelsTest, AWholeGridThatChangesIsRepaintedOnce) {
    frmMatrix<Square>& p = matrixPanel();
    PaintCounter counter;
    p.grid()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    // Pending paints are flushed and the count reset, so only paints caused by the change are
    // counted.
    counter.paints = 0;
    change([&](Square& m) {
        // Page 5 is filled with 0 to 63 and the Page input is tied to 5, so the next tick loads
        // all 64 cells and the last one reads 63.
        for (int i = 0; i < 64; ++i) m.rec().page(5, i) = static_cast<std::uint8_t>(i);
        m.connectInput(Square::kPage, constant(5));
    });
    lists.ClockTick();
    p.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.grid()->value(7, 7), 63);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(MatrixPanelsTest, TheRowFillNamesItsRowAndItsReturnsShowOnTheKnobs) {
    frmMatrix<Square>& p = matrixPanel();
    // Row input tied to 3 makes the row fill work on row 3, which the caption names.
    change([&](Square& m) { m.connectInput(Square::kRow, constant(3)); });
    lists.ClockTick();
    QString caption;
    int shown = -1;
    ModalAnswer<FillDialog> answer([&](FillDialog& dialog) {
        caption = dialog.windowTitle();
        {
            // The lock is released before refresh, because the panel takes the lock itself.
            std::lock_guard lock(engine.mutex);
            UpdateSeq& fill = engine.state<UpdateSeq>();
            // A 9 in buffer place 5 comes back into row 3 at column 5, and the panel shows it
            // while the dialog is still open.
            fill.FillBuffer[5] = 9;
            fill.ReturnFillValues();
        }
        p.refresh();
        shown = p.grid()->value(5, 3);
        dialog.accept();
    });
    p.rowFillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Fill: Mat8x8-1 Row: 3");
    EXPECT_EQ(shown, 9);
    EXPECT_FALSE(instance().FillRowOnly) << "the next Fill works on the whole grid";
}

TEST_F(MatrixPanelsTest, ThePageTableNamesPageZeroAfterTheRule) {
    frmMatrix<Square>& p = matrixPanel();
    change([](Square& m) {
        // Rule 30 in eight bits is 00011110; the page name is that, padded with spaces to twenty
        // characters.
        m.setRule(30);
        m.cells()[0] = 77;
    });
    ModalAnswer<frmTablaName> answer([](frmTablaName& editor) { editor.accept(); });
    p.tableButton()->click();
    ASSERT_TRUE(answer.answered);
    // Accepting the editor also stores the current cells as page 0, so its first cell holds 77.
    EXPECT_EQ(instance().rec().PageName[0], "00011110            ");
    EXPECT_EQ(instance().rec().page(0, 0), 77);
}

TEST_F(MatrixPanelsTest, TheTypeButtonStepsTheAutomatonAndShowsTheRuleLampsOnlyForCA1D) {
    frmMatrix<Square>& p = matrixPanel();
    // The button cycles Life, HiLife, CA/1D and back to Life; the rule lamps show only for CA/1D.
    EXPECT_EQ(p.typeButton()->text(), "Life");
    EXPECT_FALSE(p.ruleLamps()->isVisible());
    p.typeButton()->click();
    EXPECT_EQ(p.typeButton()->text(), "HiLife");
    p.typeButton()->click();
    EXPECT_EQ(p.typeButton()->text(), "CA/1D");
    EXPECT_TRUE(p.ruleLamps()->isVisible());
    EXPECT_EQ(p.ruleLabels()[7]->text(), "111");
    // The top lamp stands for the neighbourhood "111", rule bit 7.
    sendMouse(p.ruleLamps(), QEvent::MouseButtonPress, p.ruleLamps()->lampRect(0).center(), Qt::LeftButton,
              Qt::LeftButton);
    // The press sets rule bit 7 alone, so the rule becomes 128.
    EXPECT_EQ(instance().Rule, 128);
    p.typeButton()->click();
    EXPECT_EQ(p.typeButton()->text(), "Life");
    EXPECT_FALSE(p.ruleLamps()->isVisible());
}

TEST_F(MatrixPanelsTest, APressedKnobIsOutlinedAndHeardUntilTheRelease) {
    change([](Square& m) { m.cells()[2 * 8 + 1] = 70; });
    frmMatrix<Square>& p = matrixPanel();
    const QPointF centre = KnobGrid::cellRect(2, 1).center();
    // A right press on column 2, row 1 outlines the cell, puts its 70 in the output box and lights
    // column lamp 2; the release clears all three.
    sendMouse(p.grid(), QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(p.grid()->marked(), QPoint(2, 1));
    EXPECT_EQ(p.outputBox()->value(), 70);
    EXPECT_EQ(p.columnLamps()->lit(), 2);
    sendMouse(p.grid(), QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(p.grid()->marked());
    EXPECT_EQ(p.columnLamps()->lit(), 0);
    EXPECT_EQ(p.outputBox()->value(), 0);
}

TEST_F(MatrixPanelsTest, TheLifeSizesShowTheirBoxesAndStoreThem) {
    type<Matrix<4, 4>>(TypeId::Matrix4x4).Create();
    auto& p = panel<frmMatrix<MatrixInstance<4, 4>>>(TypeId::Matrix4x4);
    EXPECT_EQ(p.hiBox()->text(), "Hi");
    EXPECT_EQ(p.kickBox()->toolTip(), "Kick Life Cycle if it stabalizes");
    // The 4 x 4 size has the Hi, Lock and Kick boxes but no type button.
    EXPECT_EQ(p.typeButton(), nullptr);
    p.hiBox()->click();
    p.lockBox()->click();
    const MatrixSettings boxes = type<Matrix<4, 4>>(TypeId::Matrix4x4).at(0)->Boxes;
    EXPECT_TRUE(boxes.hi);
    EXPECT_TRUE(boxes.lock);
    EXPECT_FALSE(boxes.kick);
}

using Tap = MOutInstance<MatrixSize::M8x8>;

TEST_F(MatrixPanelsTest, ATapListsItsParentsAndNamesItsRowInput) {
    auto& taps = type<MOut<MatrixSize::M8x8>>(TypeId::MOut8x8);
    taps.Create();
    // Three 8 x 8 matrices now exist, so the parent list holds "1" to "3".
    square.Create();
    square.Create();
    auto& p = panel<frmMOut<Tap>>(TypeId::MOut8x8);
    ASSERT_EQ(p.parentList()->count(), 3);
    EXPECT_EQ(p.parentList()->itemText(2), "3");
    EXPECT_EQ(p.parentList()->toolTip(), "Parent module #");
    p.parentList()->setCurrentIndex(1);
    // activated is emitted by hand, since setCurrentIndex alone does not emit it; index 1 stores
    // ParentID 1.
    emit p.parentList()->activated(1);
    EXPECT_EQ(taps.at(0)->ParentID, 1);

    QString caption;
    ModalAnswer<bxc> open([&](bxc& d) {
        caption = d.windowTitle();
        d.reject();
    });
    // Input 1 is the tap's Stage Row, which the connect window names in its caption.
    p.inputButton(1)->click();
    EXPECT_TRUE(open.answered);
    EXPECT_EQ(caption, "Connect: MOut8x8-1 Stage Row");
}

}  // namespace
}  // namespace veltmark
