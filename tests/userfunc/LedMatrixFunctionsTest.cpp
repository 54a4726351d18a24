// The LED matrix functions as expressions call them: rows of the calling panel's page and of any page,
// Life on a torus and the one-dimensional automaton.
#include <array>
#include <cstdint>
#include <string>

#include "LibraryFixture.h"
#include "userfunc/library/LedMatrix.h"
#include "userfunc/parser/BitPattern.h"

namespace veltmark::userfunc::test {
namespace {

struct LedMatrixTest : LibraryFixture {
    // The page of the panel eval() runs as: the first compact id handed out.
    int page() {
        eval("LM(0)");
        return uf.UidTable[static_cast<std::size_t>(static_cast<int>(UFType::UC1) * kUFInstances)];
    }
    std::uint32_t& row(int r) { return ledRow(uf, own_, r); }
    void SetUp() override { own_ = page(); }
    int own_ = 0;
};

TEST_F(LedMatrixTest, AGliderOnAnEightByEightTorusComesBackOneCellDiagonallyAfterFourGenerations) {
    // Rows as columns 0..7; the glider starts at the bottom right corner, so it wraps both edges.
    const std::array<std::uint32_t, 8> start = {0, 0, 0, 0, 0, 0b01000000, 0b10000000, 0b11100000};
    for (int r = 0; r < 8; ++r) row(r) = start[r] | 0xFF00u;  // cells beyond column 7 stay as they are
    row(8) = 0x12345678u;
    for (int gen = 0; gen < 4; ++gen) EXPECT_EQ(eval("Life(8, 8)"), 0.0);
    for (int r = 0; r < 8; ++r) {
        // One row down and one column on (bit c to bit c + 1, bit 7 wrapping to bit 0).
        const std::uint32_t shifted = start[(r + 7) % 8];
        const std::uint32_t moved = ((shifted << 1) | (shifted >> 7)) & 0xFFu;
        EXPECT_EQ(row(r), moved | 0xFF00u) << "row " << r;
    }
    EXPECT_EQ(row(8), 0x12345678u) << "rows below the rectangle are untouched";
}

TEST_F(LedMatrixTest, LifeOnTheSmallestRectanglesCountsTheCellsItselfAndLeavesTheRestAlone) {
    row(0) = 1;
    eval("Life(1, 1)");
    EXPECT_EQ(row(0), 0u) << "a single cell is its own eight neighbours";

    for (int r = 0; r < kMatrixRows; ++r) row(r) = 0xFFFFFFFFu;
    eval("Life(3, 3)");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(r), 0xFFFFFFF8u) << "a full 3 x 3 torus dies; bits 3..31 stay";
    for (int r = 3; r < kMatrixRows; ++r) EXPECT_EQ(row(r), 0xFFFFFFFFu);

    // Life(0, 40) works as Life(1, 32): on a single row each cell sees itself above and below, so a lone
    // cell stays and both its neighbours are born, the left one across the 32-column edge.
    row(0) = 1;
    eval("Life(0, 40)");
    EXPECT_EQ(row(0), 0x80000003u);
}

TEST_F(LedMatrixTest, CAComputesTheNextGenerationWithItsWidthLimited) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"CA(8, 204, 1)", 128},  // rule 204 keeps each cell: a rotation by one
        {"CA(8, 0, 255)", 0},
        {"CA(8, 255, 0)", 255},
        {"CA(2, 204, 1)", 4},    // width 3
        {"CA(40, 204, 1)", -2147483648.0},  // width 32: the top bit reads negative
        {"CA(8, 90, 16)", 20},   // rule 90: cell i is the xor of cells i and i + 2
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
}

TEST_F(LedMatrixTest, RowsAreWrittenThroughTheRowConversionAndReadBackSigned) {
    const struct {
        const char* text;
        double value;
        std::uint32_t bits;
    } cases[] = {
        {"LM.(0, 4294967295)", -2147483648.0, 0x80000000u},
        {"LM.(0, -1)", -1, 0xFFFFFFFFu},
        {"LM.(0, -2147483649)", 0, 0u},
        {"LM.(0, 2.5)", 2, 2u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.text), c.value) << c.text;
        EXPECT_EQ(row(0), c.bits) << c.text;
        EXPECT_EQ(eval("LM(0)"), c.value) << c.text;
    }
    EXPECT_EQ(eval("LM.(99, 7)"), 7);
    EXPECT_EQ(row(31), 7u) << "a row beyond 31 is row 31";
}

TEST_F(LedMatrixTest, LMIScrollsThePageDownByOneRow) {
    for (int r = 0; r < kMatrixRows; ++r) row(r) = static_cast<std::uint32_t>(100 + r);
    eval("LMI(5)");
    EXPECT_EQ(eval("LMI(5)"), 5);
    EXPECT_EQ(row(0), 5u);
    EXPECT_EQ(row(1), 5u);
    EXPECT_EQ(row(2), 100u);
    EXPECT_EQ(row(31), 129u) << "row 31 takes the old row 29";
}

TEST_F(LedMatrixTest, PageFunctionsReachAnyPageAndTheOwnPageFunctionsOnlyTheirs) {
    ledRow(uf, 5, 2) = 1u << 4;
    EXPECT_EQ(eval("LMBit(5, 2, 4)"), 1);
    EXPECT_EQ(eval("LMBit(5, 2, 3)"), 0);
    EXPECT_EQ(eval("LMBit(5, 2, 36)"), 0) << "a column outside the row is dark, not bit 4";
    EXPECT_EQ(eval("LMBit(5, 2, -28)"), 0);

    for (int r = 0; r < kMatrixRows; ++r) ledRow(uf, 3, r) = static_cast<std::uint32_t>(r * 977);
    EXPECT_EQ(eval("LMCopy(3, 7)"), 0);
    for (int r = 0; r < kMatrixRows; ++r) EXPECT_EQ(ledRow(uf, 7, r), ledRow(uf, 3, r));
    EXPECT_EQ(eval("LMRow(7, 31)"), 31 * 977);
    EXPECT_EQ(eval("LMWrite(200, 40, 9)"), 9);
    EXPECT_EQ(ledRow(uf, 127, 31), 9u) << "page and row are limited";

    row(1) = 1;
    row(2) = 2;
    row(3) = 3;
    EXPECT_EQ(eval("LMCRC"), 0);
    row(3) = 7;
    EXPECT_EQ(eval("LMCRC()"), 4);
    EXPECT_EQ(eval("LMClr"), 0);
    for (int r = 0; r < kMatrixRows; ++r) EXPECT_EQ(row(r), 0u);
    EXPECT_EQ(ledRow(uf, 7, 31), 31u * 977u) << "LMClr clears only the own page";

    const double last = eval("LMRan");
    EXPECT_EQ(last, patternValue(row(31)));
    std::uint32_t any = 0;
    for (int r = 0; r < kMatrixRows; ++r) any |= row(r);
    EXPECT_NE(any, 0u);
}

TEST_F(LedMatrixTest, ARegistrationClearsEveryPage) {
    row(4) = 99;
    ledRow(uf, 0, 0) = 1;
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(ledRow(uf, own_, 4), 0u);
    EXPECT_EQ(ledRow(uf, 0, 0), 0u);
}

}  // namespace
}  // namespace veltmark::userfunc::test
