/*
 * Tests the free-running gate: its default period, a period of duration times multiplier with the
 * gate up for its share, and restarts by Hold and by the clock's reset. Each case holds for one
 * tick first, so the period starts anew.
 */
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Free.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Multiplier, Val-2 % On, Val-3 Hold, Val-4 Duration.
struct FreeTest : test::ClockFixture {
    FreeInstance& freeRun = make<Free>(TypeId::Free);

    void connectAll() {
        for (int k = 0; k < 4; ++k) connectVal(freeRun, k, k + 1);
    }
};

// With nothing connected, the period is 12 ticks and the gate is up for the first 8.
TEST_F(FreeTest, ANewFreeRunIsUpForEightOfTwelveTicks) {
    EXPECT_EQ(run(freeRun, 24), runs({{8, 127}, {4, 0}, {8, 127}, {4, 0}}));
}

TEST_F(FreeTest, ThePeriodIsDurationTimesMultiplierAndTheGateItsShare) {
    connectAll();
    const struct {
        std::uint8_t duration, multiplier, percent;
        int period, high;
    } cases[] = {
        {0, 0, 0, 12, 1},    {1, 0, 50, 24, 12},  {24, 1, 50, 24, 12}, {2, 1, 64, 2, 1},  {24, 2, 127, 48, 47},
        {126, 1, 50, 126, 63}, {3, 0, 10, 3, 1},  {25, 1, 10, 25, 2},  {1, 1, 99, 24, 23},
    };  // 10 % of 25 in single precision is exactly 2.5, which rounds to 2
    // For example, duration 24 with multiplier 2 gives 48 ticks, and at 127 % On the gate is up 47
    // and down 1. Zero duration and multiplier give 12 ticks, and 0 % still raises the gate for
    // one tick.
    for (const auto& c : cases) {
        set(4, c.duration);
        set(1, c.multiplier);
        set(2, c.percent);
        set(3, 1);  // back to the start of a period
        ticks(1);
        set(3, 0);
        const int low = c.period - c.high;
        EXPECT_EQ(run(freeRun, 2 * c.period), runs({{c.high, 127}, {low, 0}, {c.high, 127}, {low, 0}}))
            << int(c.duration) << " x " << int(c.multiplier) << " at " << int(c.percent) << "%";
    }
}

// Hold comes 15 ticks into a 24-tick period at 50 %. On release a new period starts with 12 high
// ticks, and the reset started one tick into the low part gives 12 high ticks again.
TEST_F(FreeTest, HoldAndTheClocksResetRestartThePeriod) {
    connectAll();
    set(4, 24);
    set(2, 50);
    ticks(15);
    set(3, 1);
    EXPECT_EQ(run(freeRun, 2), runs({{2, 0}}));
    set(3, 0);
    EXPECT_EQ(run(freeRun, 13), runs({{12, 127}, {1, 0}}));
    requestReset();
    EXPECT_EQ(run(freeRun, 12), runs({{12, 127}}));
}

}  // namespace
}  // namespace veltmark
