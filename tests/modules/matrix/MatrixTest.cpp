/*
 * Drives matrix instances made by MatrixFixture, whose column, row, strobe and page inputs read
 * Val-1 .. Val-4, by setting those sources and running ticks. Each test then checks the cells, the
 * output on the bus, the record's pages or the MatrixCells table. An instance's cells live inside
 * that shared table, so an outside writeCell and the instance's own edits meet in the same bytes.
 * The per-slot Changed bits let the instance take up an outside write on its next tick. Pages are
 * kept in the record column by column, while the page table and the fill buffer show them row by
 * row.
 */
#include <string>
#include <vector>

#include "modules/matrix/MatrixFixture.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

using namespace knobs;
using test::MatrixFixture;

// Writes the record through a RecordWriter into an empty vector, so the size is exactly the number
// of bytes the record's visit emits.
template <class R>
std::size_t bytesOf(R r) {
    std::vector<std::uint8_t> out;
    RecordWriter writer(out);
    r.visit(writer);
    return out.size();
}

// Pads with spaces or cuts to kPageNameLength, the form page names have in the record and in the
// page table.
std::string padded(std::string name) {
    name.resize(kPageNameLength, ' ');
    return name;
}

struct MatrixTest : MatrixFixture {};

TEST_F(MatrixTest, CellsLieColumnByColumnInTheTableAndTheRecord) {
    for (int i = 0; i < 6; ++i) makeMatrix<8, 4>();
    MatrixInstance<8, 4>& m = *matrixType<8, 4>().at(5);
    ASSERT_TRUE(cells().writeCell(MatrixSize::M8x4, 5, 3, 2, 77));
    // Slot 5 begins 5 × 32 = 160 cells into the 8x4 slice, and cell (3, 2) is 3 × 4 + 2 = 14
    // within it, giving 174. Equal addresses show the instance's cells are the table's own bytes,
    // four rows to a column.
    EXPECT_EQ(cells().slice(MatrixSize::M8x4, 0).data() + 174, &m.cells()[14]);
    EXPECT_EQ(m.cells()[14], 77);
    // The tick lets the instance take up the outside write; PatchStore then copies the cells into
    // rec().Cells.
    tick();
    m.PatchStore();
    EXPECT_EQ(m.rec().Cells[14], 77);
    EXPECT_EQ(m.rec().Pages[14], 77) << "an outside write goes into the current page, 0 here";
}

TEST_F(MatrixTest, TheSettingsWordMeansWhatItsSizesLayoutSays) {
    // The word 0x0321 appears under two layouts and decodes differently, so the layout must be
    // known before the bits are read.
    const struct {
        MatrixLayout layout;
        std::uint16_t word;
        MatrixSettings meaning;
    } cases[] = {
        {MatrixLayout::Automaton, 0x0321, {.knobSet = 1, .lock = true, .kick = true, .type = kCA1D}},
        {MatrixLayout::Life, 0x0321, {.knobSet = 1, .kick = true}},
        {MatrixLayout::Life, 0x00F0, {.lock = true, .kick = true, .ran = true, .hi = true}},
        {MatrixLayout::Plain, 0x0FF2, {.knobSet = 2, .lock = true}},
        // From a damaged file: a knob set and an automaton type that do not exist.
        {MatrixLayout::Automaton, 0x0075, {.type = kLife}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const MatrixSettings s = decodeSettings(c.layout, c.word, Xtras::KnobStyles);
        EXPECT_EQ(s, c.meaning);
        // Encoding the decoded settings and decoding again must give the same settings, also for
        // the damaged word, whose impossible fields were already replaced when it was decoded.
        EXPECT_EQ(decodeSettings(c.layout, encodeSettings(c.layout, s), Xtras::KnobStyles), s);
    }
}

TEST_F(MatrixTest, BlankRecordsTakeTheirSlotsBytes) {
    // Each count is compared exactly, so a blank record writing one byte more or less fails. From
    // 4x4 to 8x4 the 16 extra cells add 13076 − 8980 = 4096 bytes.
    EXPECT_EQ(bytesOf(Matrix<4, 4>::Record{}), 8980u);
    EXPECT_EQ(bytesOf(Matrix<8, 4>::Record{}), 13076u);
    EXPECT_EQ(bytesOf(Matrix<8, 8>::Record{}), 21396u);
    EXPECT_EQ(bytesOf(Matrix<12, 8>::Record{}), 29460u);
    EXPECT_EQ(bytesOf(Matrix<16, 4>::Record{}), 21268u);
    EXPECT_EQ(bytesOf(Matrix<16, 8>::Record{}), 37780u);
}

TEST_F(MatrixTest, ColumnAndRowInputsAreReducedBySize) {
    MatrixInstance<4, 4>& small = makeMatrix<4, 4>();
    MatrixInstance<12, 8>& wide = makeMatrix<12, 8>();
    set(kRowSource, 127);
    // The inputs wrap by remainder, not by scaling. Column 13 gives 13 % 4 = 1 on the 4x4 and 13 %
    // 12 = 1 on the 12x8. Row 127 gives 127 % 4 = 3 and 127 % 8 = 7.
    tick(kColumnSource, 13);
    EXPECT_EQ(small.Column, 1);
    EXPECT_EQ(small.Row, 3);
    EXPECT_EQ(wide.Column, 1);
    EXPECT_EQ(wide.Row, 7);
    tick(kColumnSource, 127);
    // 127 % 12 = 7, so a full-scale column input does not reach the last column, 11.
    EXPECT_EQ(wide.Column, 7);
}

TEST_F(MatrixTest, TheOutputIsWrittenOnlyWhenTheCellChoiceChanges) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    // The index is column × 8 + row, so these are cells (2, 3) and (3, 3).
    m.cells()[2 * 8 + 3] = 50;
    m.cells()[3 * 8 + 3] = 60;
    set(kColumnSource, 2);
    tick(kRowSource, 3);
    ASSERT_EQ(m.output(), 50);
    bus(m.busAddress()) = 1;  // a foreign value shows whether anything was written since
    tick();
    tick();
    // Two ticks with the same column and row left the foreign 1 in place, so nothing was sent.
    EXPECT_EQ(m.output(), 1);
    // Moving the column to 3 changes the choice, so this tick sends cell (3, 3) and updates the
    // shown position.
    tick(kColumnSource, 3);
    EXPECT_EQ(m.output(), 60);
    EXPECT_EQ(m.ShownColumn, 3);
    EXPECT_EQ(m.ShownRow, 3);
}

TEST_F(MatrixTest, ThePageInputLoadsPagesButNeverPageZero) {
    MatrixInstance<4, 4>& m = makeMatrix<4, 4>();
    for (int i = 0; i < 16; ++i) {
        m.rec().page(5, i) = 40;
        m.rec().page(6, i) = 40;
    }
    // Page 5 holds 40 in all 16 cells, and the tick copies it into the live grid.
    tick(kPageSource, 5);
    EXPECT_EQ(m.cell(1, 1), 40);

    tick(kPageSource, 0);
    EXPECT_EQ(m.cell(1, 1), 40) << "page 0 is never loaded";
    // The left button with Shift sets 127, as the press test shows. Page 0 is current now, so the
    // edit is stored there while page 5 keeps 40.
    m.pressKnob(1, 1, kLeftButton, kShiftKey, 0);
    m.releaseKnob();
    EXPECT_EQ(m.rec().page(0, 1 * 4 + 1), 127) << "edits go into page 0 now";
    EXPECT_EQ(m.rec().page(5, 1 * 4 + 1), 40);
    tick(kPageSource, 5);
    EXPECT_EQ(m.cell(1, 1), 40) << "going back reloads the page";

    bus(m.busAddress()) = 1;
    // Page 6 holds the same 40s as page 5, so no cell changes, yet the output replaces the foreign
    // 1.
    tick(kPageSource, 6);  // the same values
    EXPECT_EQ(m.output(), 40) << "a page change sends even when no cell changed";
}

TEST_F(MatrixTest, InCA1DThePageInputTakesTheRuleFromThePageName) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    // Two steps of nextType from a new instance reach kCA1D.
    m.nextType();
    m.nextType();
    ASSERT_EQ(m.Boxes.type, kCA1D);
    m.setRule(30);
    // The name's eight binary digits 01011010 read as 64 + 16 + 8 + 2 = 90. In CA1D the page input
    // takes only this rule, so page 7's 99 in cell 0 is not loaded.
    m.rec().PageName[7] = padded("01011010");
    m.rec().PageName[8] = padded("AutoUpdate");
    m.rec().page(7, 0) = 99;
    tick(kPageSource, 7);
    EXPECT_EQ(m.Rule, 90);
    EXPECT_EQ(m.cell(0, 0), 0) << "the cells stay";
    tick(kPageSource, 8);
    EXPECT_EQ(m.Rule, 90) << "a name giving rule 0 keeps the rule";
    EXPECT_EQ(ruleFromPageName(std::string(20, '\0')), 0);
}

// Rule 2 moves a lone cell one column to the right per generation, so the column counts generations.
TEST_F(MatrixTest, OneGenerationRunsPerRiseOfTheStrobe) {
    MatrixInstance<8, 8>& running = makeMatrix<8, 8>();
    MatrixInstance<8, 8>& locked = makeMatrix<8, 8>();
    // Both grids run CA1D rule 2 from a single on cell at column 0, row 0.
    for (MatrixInstance<8, 8>* m : {&running, &locked}) {
        m->nextType();
        m->nextType();
        m->setRule(2);
        m->cells()[0] = 127;
    }
    locked.setBoxes({.lock = true});
    // Any non-zero strobe counts as high, so the rises are 0 to 64 and 0 to 1. The step from 64 to
    // 127 stays high and 127 to 0 falls. Two generations move the running cell from column 0 to
    // column 2; the locked grid does not advance.
    for (const std::uint8_t strobe : {0, 64, 127, 0, 1}) tick(kStrobeSource, strobe);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(running.cell(c, 0) >= 64, c == 2) << c;  // a cell just turned off shows 32
        EXPECT_EQ(locked.cell(c, 0) != 0, c == 0) << c;
    }
}

TEST_F(MatrixTest, TheTwelveByEightIgnoresItsStrobe) {
    MatrixInstance<12, 8>& m = makeMatrix<12, 8>();
    m.cells()[0] = 127;
    // The strobe rises twice, yet the lone cell stays on and in place.
    for (const std::uint8_t strobe : {0, 1, 0, 126}) tick(kStrobeSource, strobe);
    EXPECT_EQ(m.cell(0, 0), 127);
    EXPECT_EQ(engine.xtras.MatrixFrozen[0] & 32, 0);
}

TEST_F(MatrixTest, AnInstanceThatIsOffKeepsItsChangedBitUntilItRunsAgain) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    // Slot 0 is off before the outside write, so the tick sees the 8x8 bit, 4, but does not act on
    // it.
    matrixType<8, 8>().SetEnabled(0, false);
    bus(m.busAddress()) = 1;
    ASSERT_TRUE(cells().writeCell(MatrixSize::M8x8, 0, 0, 0, 33));
    tick(kPageSource, 5);
    // While the instance is off, bit 4 remains, nothing is sent and page 5 is not taken.
    EXPECT_EQ(cells().Changed[0], 4);
    EXPECT_EQ(m.output(), 1);
    EXPECT_EQ(m.TablePage, -1);
    matrixType<8, 8>().SetEnabled(0, true);
    // Returning the page input to 0 loads no page. The tick then takes the outside write, clears
    // bit 4 and sends 33.
    tick(kPageSource, 0);
    EXPECT_EQ(cells().Changed[0], 0);
    EXPECT_EQ(m.output(), 33);
}

TEST_F(MatrixTest, OutsideWritesSetTheSizesBitOnlyForAChange) {
    for (int i = 0; i < 4; ++i) makeMatrix<8, 8>();
    MatrixCells& t = cells();
    t.Changed[3] = 8;  // a 16x4 write that is not this size's business
    // Writing 0 over a 0 is no change, so writeCell returns false and leaves Changed alone.
    EXPECT_FALSE(t.writeCell(MatrixSize::M8x8, 3, 1, 1, 0));
    EXPECT_EQ(t.Changed[3], 8);
    EXPECT_TRUE(t.writeCell(MatrixSize::M8x8, 3, 1, 1, 90));
    EXPECT_EQ(t.Changed[3], 8 | 4);
    EXPECT_FALSE(t.writeCell(MatrixSize::M8x8, 3, 8, 1, 90)) << "outside the grid";
    // Slot 128 is refused as well, and neither refused write alters the cell.
    EXPECT_FALSE(t.writeCell(MatrixSize::M8x8, 128, 1, 1, 90));
    EXPECT_EQ(t.cell(MatrixSize::M8x8, 3, 1, 1), 90);
    // The tick clears only the 8x8 bit and leaves the 16x4 bit 8. It also stores the 90 into page
    // 0 at 1 × 8 + 1.
    tick();
    EXPECT_EQ(t.Changed[3], 8);
    EXPECT_EQ((matrixType<8, 8>().at(3)->rec().page(0, 1 * 8 + 1)), 90);
}

TEST_F(MatrixTest, ARecallOfANeverStoredSnapshotClearsEverythingAndSendsZero) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    m.cells()[0] = 70;
    m.setBoxes({.lock = true, .kick = true, .ran = true});
    m.nextType();
    m.setRule(30);
    m.nextKnobSet();
    tick();
    matrixType<8, 8>().SetEnabled(0, false);
    bus(m.busAddress()) = 70;
    // Snapshot 3 was never stored here, so the recall clears the cells, inputs, knob set, settings
    // and rule.
    engine.timers.CurrentSnapshot = 3;
    m.PatchChange();
    EXPECT_EQ(m.cell(0, 0), 0);
    EXPECT_EQ(m.In[0].pos, 0);
    EXPECT_EQ(m.KnobSet, 0);
    EXPECT_EQ(m.Boxes, MatrixSettings{});
    EXPECT_EQ(m.Rule, 0);
    EXPECT_EQ(m.output(), 0) << "sent also while off";
}

TEST_F(MatrixTest, StoreThenRecallRestoresTheSnapshotAndLeavesThePagesAlone) {
    MatrixInstance<16, 8>& m = makeMatrix<16, 8>();
    m.cells()[100] = 88;
    m.setBoxes({.kick = true, .ran = true});
    m.nextType();
    m.setRule(110);
    m.nextKnobSet();
    m.rec().page(3, 0) = 5;
    // The copy is taken before the store, so equality after the recall shows neither step touched
    // any page, including page 3's 5.
    const auto pages = m.rec().Pages;
    m.PatchStore();
    m.cells()[100] = 0;
    m.setBoxes({.lock = true});
    m.nextType();
    m.setRule(1);
    m.nextKnobSet();
    m.connectInput(0, 0);
    m.PatchChange();
    EXPECT_EQ(m.cells()[100], 88);
    // One nextType from a new instance gives kHiLife, and the settings' knobSet follows the
    // KnobSet chosen.
    EXPECT_EQ(m.Boxes, (MatrixSettings{.knobSet = 1, .kick = true, .ran = true, .type = kHiLife}));
    EXPECT_EQ(m.KnobSet, 1);
    EXPECT_EQ(m.Rule, 110);
    EXPECT_EQ(m.In[0].pos, pos("Val-1"));
    EXPECT_EQ(m.rec().Pages, pages);
}

TEST_F(MatrixTest, OnlyTheTwelveByEightKeepsItsTablePageOverARecall) {
    MatrixInstance<12, 8>& wide = makeMatrix<12, 8>();
    MatrixInstance<8, 8>& square = makeMatrix<8, 8>();
    tick(kPageSource, 5);
    // Both instances saw page 5. After the recall the 8x8's TablePage is -1 again, while the
    // 12x8's stays 5.
    lists.PatchChangeAll();
    EXPECT_EQ(wide.TablePage, 5);
    EXPECT_EQ(square.TablePage, -1);
}

TEST_F(MatrixTest, APressSetsTheValueItsModifiersGiveUnlessLocked) {
    const struct {
        int button;
        int shift;
        bool locked;
        int value;
    } cases[] = {
        {kLeftButton, kShiftKey, false, 127}, {kLeftButton, kCtrlKey, false, 0},   {kLeftButton, kAltKey, false, 64},
        {kLeftButton, kShiftKey | kCtrlKey, false, 77}, {kLeftButton, 0, false, 50}, {kRightButton, kShiftKey, false, 50},
        {kLeftButton, kShiftKey, true, 50},
    };
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.shift << " " << c.locked);
        // Cell (2, 1) is reset to 50 before each case, so 50 afterwards means the press changed
        // nothing.
        m.cells()[2 * 8 + 1] = 50;
        m.setBoxes({.lock = c.locked});
        // The last argument is the value that Shift with Ctrl gives, 77 here.
        m.pressKnob(2, 1, c.button, c.shift, 77);
        EXPECT_EQ(m.cell(2, 1), c.value);
        EXPECT_EQ(m.output(), c.value) << "the pressed knob is heard";
        EXPECT_TRUE(m.Marked);
        m.releaseKnob();
        EXPECT_FALSE(m.Marked);
    }
}

TEST_F(MatrixTest, AnEditRightAfterARecallLandsInPageZeroAndTheReleaseRestoresTheStage) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    set(kColumnSource, 5);
    tick(kRowSource, 6);
    // The recall leaves TablePage at -1, so page 0 is current for the edit.
    m.PatchChange();
    ASSERT_EQ(m.TablePage, -1);
    m.pressKnob(2, 1, kLeftButton, 0, 0);
    m.dragKnob(kLeftButton, 0, 99);
    EXPECT_EQ(m.output(), 99);
    tick(kPageSource, 9);  // paused: the page input waits for the release
    EXPECT_EQ(m.TablePage, -1);
    // The release writes the dragged 99 into page 0. It also returns Column and Row to the 5 and 6
    // the inputs chose before the press.
    m.releaseKnob();
    EXPECT_EQ(m.rec().page(0, 2 * 8 + 1), 99);
    EXPECT_EQ(m.rec().page(127, 2 * 8 + 1), 0) << "page 127 is a stored page like any other";
    EXPECT_EQ(m.Column, 5);
    EXPECT_EQ(m.Row, 6);
    // Pressed beyond the grid's edge, the nearest cell is taken.
    m.pressKnob(40, -3, kMiddleButton, 0, 0);
    EXPECT_EQ(m.Column, 7);
    EXPECT_EQ(m.Row, 0);
    m.releaseKnob();
}

TEST_F(MatrixTest, ThePageTableExchangesTheGridsCellsRowByRow) {
    MatrixInstance<4, 4>& m = makeMatrix<4, 4>();
    m.rec().page(9, 1 * 4 + 2) = 44;  // cell (1, 2)
    m.rec().PageName[9] = padded("Nine");
    m.cells()[3 * 4 + 0] = 12;  // cell (3, 0)
    // The record keeps cell (column, row) at column × 4 + row, while the table keeps it at row × 4
    // + column. So cell (1, 2) is record index 6 but table index 9.
    TableSet pages = m.tablePages();
    EXPECT_EQ(pages.value(9, 2 * 4 + 1), 44);
    EXPECT_EQ(pages.value(0, 0 * 4 + 3), 12) << "page 0 is the live grid";
    EXPECT_EQ(pages.Names[0], padded("AutoUpdate"));
    EXPECT_EQ(pages.Names[9], padded("Nine"));

    pages.value(9, 16) = 100;  // past the grid: not the matrix's
    pages.value(9, 15) = 101;  // cell (3, 3)
    // Taking the table back writes its page 0, the live grid, into the record's page 0 and keeps
    // the name AutoUpdate there. The live cell (3, 0) stays 12.
    m.takeTablePages(pages);
    EXPECT_EQ(m.rec().page(9, 3 * 4 + 3), 101);
    EXPECT_EQ(m.rec().page(0, 3 * 4 + 0), 12);
    EXPECT_EQ(m.rec().PageName[0], padded("AutoUpdate"));
    EXPECT_EQ(m.rec().page(10, 0), 0);
    EXPECT_EQ(m.cell(3, 0), 12);

    MatrixInstance<8, 8>& square = makeMatrix<8, 8>();
    square.setRule(30);
    // With a rule set, page 0's name shows it as eight binary digits: 30 is 00011110.
    EXPECT_EQ(square.tablePages().Names[0], padded("00011110"));
}

TEST_F(MatrixTest, TheFillEditorWorksOnTheGridOrTheRowOfItsOpening) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    UpdateSeq& fill = engine.state<UpdateSeq>();
    for (int i = 0; i < 64; ++i) m.cells()[i] = static_cast<std::uint8_t>(i);
    m.prepareFill(false);
    m.openFill();
    EXPECT_EQ(fill.FillLastIndex, 63);
    // The fill buffer is row by row, so index 3 × 8 + 2 is cell (2, 3).
    EXPECT_EQ(fill.FillBuffer[3 * 8 + 2], m.cell(2, 3));

    // A page change while the editor is open: its returns still land in page 0, where they began.
    tick(kPageSource, 5);
    fill.FillBuffer[3 * 8 + 2] = 120;
    fill.ReturnFillValues();
    EXPECT_EQ(m.cell(2, 3), 120);
    // The returned value lands in page 0, current when the editor opened, at record index 2 × 8 +
    // 3. It does not go into the page 5 chosen since.
    EXPECT_EQ(m.rec().page(0, 2 * 8 + 3), 120);
    EXPECT_EQ(m.rec().page(5, 2 * 8 + 3), 0);
    fill.closeFill(TypeId::Matrix8x8);

    tick(kRowSource, 3);
    // With true the editor covers only the row current at opening, 8 cells, so FillLastIndex is 7.
    m.prepareFill(true);
    m.openFill();
    EXPECT_EQ(fill.FillLastIndex, 7);
    tick(kRowSource, 4);
    fill.FillBuffer[6] = 7;
    // The row moved to 4 after opening, but the return still goes to row 3. It lands in page 5,
    // the page current at this opening.
    fill.ReturnFillValues();
    EXPECT_EQ(m.cell(6, 3), 7) << "the row of the opening";
    EXPECT_EQ(m.rec().page(5, 6 * 8 + 3), 7);
    fill.closeFill(TypeId::Matrix8x8);
    m.endFill();
}

TEST_F(MatrixTest, InstancesAreNamedAndAddressedBySlot) {
    Matrix<8, 8>& t = matrixType<8, 8>();
    for (int i = 0; i < 3; ++i) makeMatrix<8, 8>();
    EXPECT_EQ(t.Recs[0].Name, "Mat8x8-1");
    EXPECT_EQ(t.at(0)->busAddress(), 18432);
    t.Unload(1);
    EXPECT_EQ(t.CountForSave(), 3);
    t.Create();
    EXPECT_EQ(t.Recs[1].Name, "Mat8x8-2");
    // The bus address is slot 0's 18432 plus the slot index. Create after Unload(1) refills slot 1
    // with that slot's name and address.
    EXPECT_EQ(t.at(1)->busAddress(), 18433);
}

}  // namespace
}  // namespace veltmark
