/*
 * Checks the seeded random sources. The start-up tables must depend on the seed alone, and a clock
 * reset must restart the range draw only when a non-zero seed is set.
 */
#include "modules/random/RandomFixture.h"

namespace veltmark {
namespace {

struct RandomNumbersTest : test::RandomFixture {};

// The tables depend on the seed alone, whatever the program drew before they were built.
TEST_F(RandomNumbersTest, EverySeedGivesFixedStartUpTables) {
    for (std::int16_t seed : {100, 0, -1, -2, -32768, 32767}) {
        Engine a, b;
        a.timers.RanSeed = b.timers.RanSeed = seed;
        // b draws eight values before building, so equal tables show the build ignores the
        // generator's earlier state.
        for (int i = 0; i < 7; ++i) b.rnd.draw();
        b.rnd.draw(3.5f);
        a.ranFunTable.BuildRandomTables();
        b.ranFunTable.BuildRandomTables();
        EXPECT_EQ(a.ranFunTable.RandomTable, b.ranFunTable.RandomTable) << seed;
        EXPECT_EQ(a.ranFunTable.SmoothRandomTable, b.ranFunTable.SmoothRandomTable) << seed;
    }
}

TEST_F(RandomNumbersTest, AClockResetReseedsTheRangeDrawOnlyWithASeed) {
    const auto afterReset = [&] {
        engine.clock.ResetClocks();
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(draws.RandomInRange(0, 127));
        return out;
    };
    timers.RanSeed = 100;
    const std::vector<int> seeded = afterReset();
    EXPECT_EQ(afterReset(), seeded);
    timers.RanSeed = 0;
    // With seed 0, two resets in a row must give different sequences of draws.
    EXPECT_NE(afterReset(), afterReset());
    timers.RanSeed = 101;
    EXPECT_NE(afterReset(), seeded);
}

}  // namespace
}  // namespace veltmark
