/*
 * Tests MatrixAutomaton's two generations on bare cell arrays, and then the matrix instance that
 * runs them. One generation is a Game of Life over the whole grid. The other is a one-dimensional
 * cellular automaton that computes a new row 0 and scrolls the old row down. Grid holds cells
 * stored column by column together with a ScriptedRandom: its script supplies each draw and its
 * draws counts them, so tests can assert exactly when randomness is used. Each generation returns
 * whether the automaton now counts the grid as frozen. Frozen also decides whether a kick or a
 * strobe redraws the grid.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "modules/matrix/MatrixAutomaton.h"
#include "modules/matrix/MatrixFixture.h"

namespace veltmark {
namespace {

using test::ScriptedRandom;

// A grid of A x B cells with its automaton and a scripted random source.
template <int A, int B>
struct Grid {
    std::array<std::uint8_t, A * B> cells{};
    MatrixAutomaton<A, B> automaton;
    ScriptedRandom random;

    // Cells are stored column by column, so cell (c, r) sits at c * B + r.
    std::uint8_t& at(int c, int r) { return cells[c * B + r]; }
    void put(std::initializer_list<std::pair<int, int>> places, std::uint8_t value) {
        for (const auto& [c, r] : places) at(c, r) = value;
    }
    bool life(const GenerationSettings& g = {}) { return automaton.lifeGeneration(cells, g, random); }
    bool ca(std::uint8_t rule, const GenerationSettings& g = {}) { return automaton.caGeneration(cells, rule, g, random); }
    // Row 0 as bits, a cell being on from 64.
    unsigned row0() {
        unsigned bits = 0;
        for (int c = 0; c < A; ++c)
            if (at(c, 0) >= 64) bits |= 1u << c;
        return bits;
    }
};

// The 8-row grid reports frozen after its first generation. The 4x4 reports not frozen three times
// and frozen on the fourth, and its cells stay 0 throughout.
TEST(MatrixLifeTest, AnEmptyGridIsFrozenAtOnceOnEightRowsAndByItsSumsOnFour) {
    Grid<8, 8> tall;
    EXPECT_TRUE(tall.life());
    Grid<4, 4> flat;
    for (int g = 1; g <= 3; ++g) EXPECT_FALSE(flat.life()) << g;
    EXPECT_TRUE(flat.life());
    for (const std::uint8_t v : flat.cells) EXPECT_EQ(v, 0);
}

// Without ran, the isolated cell dies to the fixed value 32. With ran, only that cell, whose state
// changed, takes a draw, and its value becomes 35 for a draw of 10.
TEST(MatrixLifeTest, ALoneCellDiesOfIsolationShownInItsStatesBand) {
    Grid<8, 8> plain;
    plain.at(4, 4) = 100;
    plain.life();
    EXPECT_EQ(plain.at(4, 4), 32);

    Grid<8, 8> spread;
    spread.at(4, 4) = 100;
    spread.random.script = {10};
    spread.life({.ran = true});
    EXPECT_EQ(spread.at(4, 4), 35) << "25 and the draw";
    EXPECT_EQ(spread.random.draws, 1) << "cells whose state stays keep their value without a draw";
}

// A block is a still life. Three generations report not frozen and the fourth reports frozen with
// the cells kept at 96. Only with kick does the next generation draw once for each of the 64
// cells.
TEST(MatrixLifeTest, ABlockStaysIsFrozenAtTheFourthGenerationAndKickedAtTheFifthOnlyWithKick) {
    for (const bool kick : {false, true}) {
        SCOPED_TRACE(kick);
        Grid<8, 8> grid;
        grid.put({{2, 2}, {3, 2}, {2, 3}, {3, 3}}, 96);
        const GenerationSettings g{.kick = kick};
        for (int n = 1; n <= 3; ++n) EXPECT_FALSE(grid.life(g)) << n;
        EXPECT_TRUE(grid.life(g));
        EXPECT_EQ(grid.at(2, 2), 96);
        EXPECT_EQ(grid.random.draws, 0) << "no kick while not frozen";
        grid.random.script.assign(64, 100);  // every cell's coin says "leave it"
        grid.life(g);
        EXPECT_EQ(grid.random.draws, kick ? 64 : 0);
    }
}

// Each target cell has exactly three live neighbours only if the edges wrap, so both are born at
// 127.
TEST(MatrixLifeTest, TheFourByFourIsATorus) {
    Grid<4, 4> grid;
    grid.put({{3, 0}, {3, 1}, {3, 2}}, 127);  // the neighbours of (0, 1) across the left edge
    grid.put({{0, 3}, {1, 3}, {2, 3}}, 127);  // those of (1, 0) across the top
    grid.life();
    EXPECT_EQ(grid.at(0, 1), 127);
    EXPECT_EQ(grid.at(1, 0), 127);
}

// The horizontal row of three turns vertical and back. Born cells take 127, the surviving centre
// 96 and the dying ends 32. This period-two repeat reports frozen on the fourth generation.
TEST(MatrixLifeTest, ABlinkerAlternatesAndCountsAsFrozenAtTheFourthGeneration) {
    Grid<8, 8> grid;
    grid.put({{2, 3}, {3, 3}, {4, 3}}, 127);
    EXPECT_FALSE(grid.life());
    EXPECT_EQ(grid.at(3, 2), 127);
    EXPECT_EQ(grid.at(3, 3), 96);
    EXPECT_EQ(grid.at(3, 4), 127);
    EXPECT_EQ(grid.at(2, 3), 32);
    EXPECT_FALSE(grid.life());
    EXPECT_EQ(grid.at(2, 3), 127);
    EXPECT_EQ(grid.at(3, 2), 32);
    EXPECT_FALSE(grid.life());
    EXPECT_TRUE(grid.life());
}

// The two rows of three give the centre exactly six live neighbours. An empty centre is born only
// in HiLife, and a live 96 stays 96 in HiLife but becomes 64 otherwise.
TEST(MatrixLifeTest, SixNeighboursGiveBirthAndSurvivalOnlyInHiLife) {
    const struct {
        std::uint8_t centre;
        bool hi;
        std::uint8_t next;
    } cases[] = {{0, false, 0}, {0, true, 127}, {96, false, 64}, {96, true, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.centre) << " " << c.hi);
        Grid<8, 8> grid;
        grid.put({{3, 3}, {4, 3}, {5, 3}, {3, 5}, {4, 5}, {5, 5}}, 96);
        grid.at(4, 4) = c.centre;
        grid.life({.hiLife = c.hi});
        EXPECT_EQ(grid.at(4, 4), c.next);
    }
}

TEST(MatrixLifeTest, TheMutationDrawComesForEveryCellOnFourRows) {
    Grid<4, 4> grid;
    // With mutation on, the 4x4 takes one mutation draw per cell, 16 in all, even though a draw of
    // 1 mutates none.
    grid.random.script.assign(16, 1);  // no cell mutates
    grid.life({.kick = true, .ran = true, .hiBox = true});
    EXPECT_EQ(grid.random.draws, 16);
    // A zero draw with mutation on gives the cell a drawn state: 3, born.
    Grid<4, 4> mutated;
    mutated.random.script = {0, 3, 5};
    mutated.life({.kick = true, .ran = true, .hiBox = true});
    EXPECT_EQ(mutated.at(0, 0), 105);
}

// A frozen Life grid with strobeAt126 is kicked, with one draw per cell. The CA ignores the strobe
// and redraws only with the kick box, using one draw for the row.
TEST(MatrixLifeTest, AStrobeAt126KicksAFrozenLifeButCA1DOnlyByTheBox) {
    Grid<8, 8> life;
    life.automaton.Frozen = true;
    life.random.script.assign(64, 100);
    life.life({.strobeAt126 = true});
    EXPECT_EQ(life.random.draws, 64);

    Grid<8, 8> ca;
    ca.automaton.Frozen = true;
    ca.ca(90, {.strobeAt126 = true});
    EXPECT_EQ(ca.random.draws, 0);
    ca.automaton.Frozen = true;
    // The drawn 1 << 3 lights only column 3 of the kicked row, and rule 90 then turns that into
    // columns 2 and 4.
    ca.random.script = {1 << 3};
    ca.ca(90, {.kick = true});
    EXPECT_EQ(ca.random.draws, 1);
    EXPECT_EQ(ca.row0(), (1u << 2) | (1u << 4)) << "the kicked row is the input row";
}

// Under rule 90 a cell turns on when exactly one of its two neighbours was on. Column 3 lights
// columns 2 and 4 and goes off itself, while the old row moves to row 1. On 16 columns the row
// wraps, so column 15 lights 14 and 0.
TEST(MatrixCATest, Rule90SpreadsACellAndScrollsTheOldRowDown) {
    Grid<8, 8> grid;
    grid.at(3, 0) = 127;
    grid.ca(90);
    EXPECT_EQ(grid.row0(), (1u << 2) | (1u << 4));
    EXPECT_EQ(grid.at(2, 0), 96);
    EXPECT_EQ(grid.at(3, 0), 0);
    EXPECT_EQ(grid.at(3, 1), 127);

    Grid<16, 8> wide;
    wide.at(15, 0) = 127;
    wide.ca(90);
    EXPECT_EQ(wide.row0(), (1u << 14) | 1u);
}

// Under rule 2 a cell steps one column right. On 8 columns a cell at the last column leaves the
// row empty. On 16 columns 7 goes to 8, and 15 wraps to 0.
TEST(MatrixCATest, Rule2MovesACellRightUntilTheEdgeOrAroundIt) {
    Grid<8, 8> grid;
    grid.at(6, 0) = 127;
    grid.ca(2);
    EXPECT_EQ(grid.row0(), 1u << 7);
    grid.ca(2);
    EXPECT_EQ(grid.row0(), 0u);

    Grid<16, 8> wide;
    wide.at(7, 0) = 127;
    wide.ca(2);
    EXPECT_EQ(wide.row0(), 1u << 8);
    wide.put({{8, 0}}, 0);
    wide.at(15, 0) = 127;
    wide.ca(2);
    EXPECT_EQ(wide.row0(), 1u);

    Grid<8, 8> empty;
    // Rule 1 turns an all-off neighbourhood on, so the empty row fills, and because the new row
    // differs it is not frozen.
    EXPECT_FALSE(empty.ca(1));
    EXPECT_EQ(empty.row0(), 0xFFu) << "rule 1 turns every column of an empty row on";
}

// Draws of 5 and 7 are added to 96 for a cell just turned on and to 64 for a cell that stays on.
TEST(MatrixCATest, WithRandACellGetsItsBandThenKeepsItsValue) {
    Grid<8, 8> grid;
    grid.at(3, 0) = 127;
    grid.random.script = {5, 7};
    const GenerationSettings ran{.ran = true};
    grid.ca(4, ran);  // rule 4: a lone cell stays on
    EXPECT_EQ(grid.at(3, 0), 101) << "turned on: 96 and the draw";
    grid.ca(4, ran);
    EXPECT_EQ(grid.at(3, 0), 71) << "stays on: 64 and the draw";
    // The hand-set 120 is replaced by the 71 the automaton kept, and no third draw is taken.
    grid.at(3, 0) = 120;  // turned by hand between generations
    grid.ca(4, ran);
    EXPECT_EQ(grid.at(3, 0), 71) << "the generation gives its own value back";
    EXPECT_EQ(grid.random.draws, 2);
}

// Rule 4 keeps a lone cell, so the second generation repeats the row and reports frozen. Rule 0
// empties the row, and an empty row counts as frozen at once.
TEST(MatrixCATest, ARepeatingOrEmptyRowIsFrozen) {
    Grid<8, 8> grid;
    grid.at(3, 0) = 127;
    EXPECT_FALSE(grid.ca(4));
    EXPECT_TRUE(grid.ca(4)) << "the same row again";
    Grid<8, 8> gone;
    gone.at(3, 0) = 127;
    EXPECT_TRUE(gone.ca(0));
}

struct MatrixGenerationTest : test::MatrixFixture {};

TEST_F(MatrixGenerationTest, AGenerationPublishesFrozenForItsSizeAndSends) {
    MatrixInstance<8, 8>& m = makeMatrix<8, 8>();
    engine.xtras.MatrixFrozen[0] = 8;  // a 16x4's bit stays as it is
    bus(m.busAddress()) = 9;
    m.runGeneration();
    // An empty 8x8 freezes at once, setting bit 4 of MatrixFrozen[0] beside the 8 already there
    // and marking the cell store frozen. The generation also sends 0 in place of the 9 on the bus.
    EXPECT_EQ(engine.xtras.MatrixFrozen[0], 8 | 4);
    EXPECT_TRUE(cells().frozen(MatrixSize::M8x8, 0));
    EXPECT_EQ(m.output(), 0);
    // Cells (3, 3), (4, 3) and (5, 3) form a row of three, which is not frozen, so bit 4 clears
    // and only the 8 remains.
    m.cells()[3 * 8 + 3] = 127;
    m.cells()[4 * 8 + 3] = 127;
    m.cells()[5 * 8 + 3] = 127;
    m.runGeneration();
    EXPECT_EQ(engine.xtras.MatrixFrozen[0], 8);
}

TEST_F(MatrixGenerationTest, TheRandomDrawsComeFromTheSourceGiven) {
    MatrixInstance<4, 4>& m = makeMatrix<4, 4>();
    test::ScriptedRandom script;
    m.setRandom(&script);
    m.setBoxes({.kick = true, .ran = true, .hi = true});
    m.runGeneration();
    EXPECT_EQ(script.draws, 16 + 16) << "a mutation draw and a mutated state for each cell";
    m.setRandom(nullptr);
}

}  // namespace
}  // namespace veltmark
