/*
 * These tests check the tables that InitFunctionTables builds from timers.RanSeed, and the two
 * byte fillers. Equal seeds, including 0 and negative ones, must give equal random tables, while
 * seeds 100 and 101 must differ. The random tables hold 16384 floats in [0,1): the jumping one
 * keeps neighbours apart, and the smooth one stays near a running mean. The sine and fold tables
 * are checked at fixed points and for symmetry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"

namespace veltmark {
namespace {

// Built gives each seed a fresh engine and sets the seed before InitFunctionTables, because the
// tables are derived from it.
struct Built {
    Engine engine;
    explicit Built(std::int16_t seed) {
        engine.timers.RanSeed = seed;
        engine.ranFunTable.InitFunctionTables();
    }
    const RanFunTable& tables() const { return engine.ranFunTable; }
};

TEST(RanFunTableTest, TheSameSeedGivesTheSameTablesOnEveryStart) {
    for (std::int16_t seed : {100, 0, -1, -2, 32767}) {
        Built a(seed), b(seed);
        EXPECT_EQ(a.tables().RandomTable, b.tables().RandomTable) << seed;
        EXPECT_EQ(a.tables().SmoothRandomTable, b.tables().SmoothRandomTable) << seed;
    }
    EXPECT_NE(Built(100).tables().RandomTable, Built(101).tables().RandomTable);
}

// Neighbouring entries of the jumping table differ by more than 0.02. Each smooth entry is
// measured against a reference: entry 0 against the jumping table's last value, entries 1 to 4
// against the previous smooth entry, and later ones against the mean of the four before. Each
// distance must lie strictly between 0.02 and 0.2.
TEST(RanFunTableTest, RandomTablesKeepTheirDistances) {
    Built built(100);
    const auto& jumping = built.tables().RandomTable;
    const auto& smooth = built.tables().SmoothRandomTable;
    ASSERT_EQ(jumping.size(), 16384u);
    ASSERT_EQ(smooth.size(), 16384u);
    for (std::size_t i = 0; i < jumping.size(); ++i) {
        ASSERT_TRUE(jumping[i] >= 0 && jumping[i] < 1) << i;
        if (i > 0) {
            ASSERT_GT(std::fabs(jumping[i] - jumping[i - 1]), 0.02f) << i;
        }
    }
    for (std::size_t i = 0; i < smooth.size(); ++i) {
        ASSERT_TRUE(smooth[i] >= 0 && smooth[i] < 1) << i;
        const float ref = i == 0   ? jumping.back()
                          : i <= 4 ? smooth[i - 1]
                                   : ((smooth[i - 4] + smooth[i - 3]) + (smooth[i - 2] + smooth[i - 1])) * 0.25f;
        const float d = std::fabs(smooth[i] - ref);
        ASSERT_TRUE(d > 0.02f && d < 0.2f) << i;
    }
}

// sine[i] equals sine[128 - i], so the shape is symmetric about its peak of 127 at index 64. Fold
// climbs by 2 per step to 126 at index 63, peaks at 127 at index 64, then falls from 125 at 65 to
// 1 at 127.
TEST(RanFunTableTest, SineAndFoldTablesHaveTheirShapes) {
    Built built(100);
    const auto& sine = built.tables().SineTable;
    const std::pair<int, int> sinePoints[] = {{0, 0}, {1, 3}, {20, 59}, {59, 126}, {63, 126}, {64, 127}, {69, 126}, {127, 3}};
    for (auto [i, v] : sinePoints) EXPECT_EQ(sine[i], v) << i;
    for (int i = 1; i < 128; ++i) EXPECT_EQ(sine[i], sine[128 - i]) << i;
    const auto& fold = built.tables().FoldTable;
    const std::pair<int, int> foldPoints[] = {{0, 0}, {1, 2}, {63, 126}, {64, 127}, {65, 125}, {127, 1}};
    for (auto [i, v] : foldPoints) EXPECT_EQ(fold[i], v) << i;
}

// The buffer starts at 99, so for ranges 0 and 1 the upper bound proves that every byte was
// overwritten. For ranges 127 and 255 the values must also spread over more than half the range.
TEST(RanFunTableTest, FilledBytesStayWithinTheRange) {
    Engine engine;
    std::vector<std::uint8_t> bytes(2000, 99);
    for (std::uint8_t range : {0, 1, 127, 255}) {
        for (bool smooth : {false, true}) {
            if (smooth)
                engine.ranFunTable.FillSmoothRandomBytes(bytes, range);
            else
                engine.ranFunTable.FillRandomBytes(bytes, range);
            const auto [low, high] = std::minmax_element(bytes.begin(), bytes.end());
            EXPECT_LE(*high, range) << int(range) << smooth;
            if (range >= 127) {
                EXPECT_GT(*high - *low, range / 2) << int(range) << smooth;
            }
        }
    }
}

}  // namespace
}  // namespace veltmark
