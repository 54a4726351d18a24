/*
 * Tests MOut taps, each of which outputs one cell of a parent matrix of its size, picked by a
 * column and a row input. makeTap creates a tap of the given size with those inputs wired to Val-1
 * and Val-2, which the matrix fixture's set and tick helpers drive through kColumnSource and
 * kRowSource. The cases cover reducing the inputs onto the parent's grid, writing only on change
 * and holding while disabled, the parent list, reading cells a matrix wrote in the same tick, the
 * chosen parent kept across a load, and the size of a blank record.
 */
#include <vector>

#include "files/FilesSupport.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/matrix/MatrixFixture.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

struct MOutTest : test::MatrixFixture {
    template <MatrixSize S>
    MOut<S>& tapType() {
        // Tap ids are not in size order, so the size goes through tapOffset to its distance from
        // MOut4x4.
        return type<MOut<S>>(static_cast<TypeId>(static_cast<int>(TypeId::MOut4x4) + tapOffset(S)));
    }
    static int tapOffset(MatrixSize s) {
        // MOut4x4 .. MOut16x8 are 58..62, MOut12x8 63.
        constexpr int kOffsets[] = {0, 1, 2, 5, 3, 4};
        // The size's enum value indexes the table. Value 3 maps to offset 5, which gives 58 + 5 =
        // 63.
        return kOffsets[static_cast<int>(s)];
    }
    // A new tap whose column and row inputs read Val-1 and Val-2.
    template <MatrixSize S>
    MOutInstance<S>& makeTap() {
        MOut<S>& t = tapType<S>();
        t.Create();
        // The new tap is taken to be in the last slot, which holds while no earlier slot is free.
        MOutInstance<S>& tap = *t.at(t.slotCount() - 1);
        tap.connectInput(0, pos("Val-1"));
        tap.connectInput(1, pos("Val-2"));
        return tap;
    }
};

// The inputs are taken modulo the parent's grid: 13 mod 4 = 1 and 6 mod 4 = 2, 12 mod 12 = 0 and 9
// mod 8 = 1, and 127 mod 12 = 7.
TEST_F(MOutTest, TheInputsAreReducedToTheParentsGrid) {
    const struct {
        MatrixSize size;
        std::uint8_t column;
        std::uint8_t row;
        int readColumn;
        int readRow;
    } cases[] = {
        {MatrixSize::M4x4, 13, 6, 1, 2},
        {MatrixSize::M12x8, 12, 9, 0, 1},
        {MatrixSize::M12x8, 127, 0, 7, 0},
    };
    MOutInstance<MatrixSize::M4x4>& small = makeTap<MatrixSize::M4x4>();
    MOutInstance<MatrixSize::M12x8>& wide = makeTap<MatrixSize::M12x8>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.column) << " " << int(c.row));
        const MatrixShape& shape = shapeOf(c.size);
        std::span<std::uint8_t> parent = cells().slice(c.size, 0);
        std::fill(parent.begin(), parent.end(), 0);
        // Cells are stored column by column, so (c, r) sits at c * rows + r. Only that cell is
        // non-zero, so reading 99 proves which cell the tap chose.
        parent[c.readColumn * shape.rows + c.readRow] = 99;
        set(kColumnSource, c.column);
        tick(kRowSource, c.row);
        EXPECT_EQ(c.size == MatrixSize::M4x4 ? small.output() : wide.output(), 99);
    }
}

TEST_F(MOutTest, TheTapWritesOnlyOnChangeAndHoldsWhileOff) {
    MOutInstance<MatrixSize::M8x8>& tap = makeTap<MatrixSize::M8x8>();
    std::span<std::uint8_t> parent = cells().slice(MatrixSize::M8x8, 0);
    bus(tap.busAddress()) = 5;  // a foreign value shows whether anything was written
    tick();
    EXPECT_EQ(tap.output(), 5) << "a cell of 0 matches the new tap's 0";
    parent[0] = 40;
    tick();
    EXPECT_EQ(tap.output(), 40);
    bus(tap.busAddress()) = 5;
    tick();
    // The cell still holds 40, the last value written, so the foreign 5 stays on the bus.
    EXPECT_EQ(tap.output(), 5);

    // While disabled, the tap leaves the bus at 5 even though the cell changes to 50.
    tapType<MatrixSize::M8x8>().SetEnabled(0, false);
    parent[0] = 50;
    tick();
    EXPECT_EQ(tap.output(), 5);
    // Setting the cell back to 40 before re-enabling makes the next tick compare against the 40
    // written earlier, not against the 50 that was never written.
    parent[0] = 40;
    tapType<MatrixSize::M8x8>().SetEnabled(0, true);
    tick();
    EXPECT_EQ(tap.output(), 5) << "the cell equals the value last written";
    parent[0] = 41;
    tick();
    EXPECT_EQ(tap.output(), 41);
}

TEST_F(MOutTest, TheParentListOffersEverySlotOfTheParentType) {
    MOutInstance<MatrixSize::M8x8>& tap = makeTap<MatrixSize::M8x8>();
    // With no 8x8 matrix, the list still offers one entry.
    EXPECT_EQ(tap.ParentCount, 1);
    for (int i = 0; i < 3; ++i) makeMatrix<8, 8>();
    matrixType<8, 8>().Unload(1);
    // The count follows slots, so one of three matrices being unloaded leaves it at 3.
    EXPECT_EQ(tap.ParentCount, 3);
    tap.setParent(1);
    cells().slice(MatrixSize::M8x8, 1)[0] = 17;  // the deleted matrix's slot is read like any other
    tick();
    EXPECT_EQ(tap.output(), 17);

    // A stored parent of 200 in snapshot 2 lies outside the three entries, and the recall brings
    // it into the list as entry 2.
    tap.rec().Parent[2] = 200;
    engine.timers.CurrentSnapshot = 2;
    tap.PatchChange();
    EXPECT_EQ(tap.ParentID, 2) << "kept inside the list";
}

TEST_F(MOutTest, ATapReadsTheCellsItsMatrixLeftInTheSameTick) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    MOutInstance<MatrixSize::M8x8>& tap = makeTap<MatrixSize::M8x8>();
    // Page 4 of the matrix holds 66 at (0, 0). Ticking with the page source at 4 puts it into the
    // cell, and the tap reads it within that same tick.
    m.rec().page(4, 0) = 66;
    tick(kPageSource, 4);
    EXPECT_EQ(m.cell(0, 0), 66);
    EXPECT_EQ(tap.output(), 66);
}

TEST_F(MOutTest, AfterALoadATwelveByEightTapListsTheMatricesReadAfterIt) {
    MOutInstance<MatrixSize::M12x8>& tap = makeTap<MatrixSize::M12x8>();
    for (int i = 0; i < 3; ++i) makeMatrix<12, 8>();
    tap.setParent(2);
    lists.PatchStoreAll();
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    // After the reload the tap in slot 0 still counts all three 12x8 matrices and keeps parent 2.
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    MOutInstance<MatrixSize::M12x8>& loaded = *tapType<MatrixSize::M12x8>().at(0);
    EXPECT_EQ(loaded.ParentCount, 3);
    EXPECT_EQ(loaded.ParentID, 2);
}

TEST_F(MOutTest, ABlankTapRecordTakes1300Bytes) {
    std::vector<std::uint8_t> out;
    RecordWriter writer(out);
    MOutRecord blank;
    // The blank record is serialized through RecordWriter, and the bytes it appends are counted.
    blank.visit(writer);
    EXPECT_EQ(out.size(), 1300u);
}

}  // namespace
}  // namespace veltmark
