#include "modules/clocks/Clock.h"
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Counter.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Clock, Val-2 Reverse, Val-3 Reset, Val-4 Hold; Limit is a fixed value unless said.
struct CounterTest : test::ClockFixture {
    CounterInstance& counter = make<Counter>(TypeId::Counter);

    CounterTest() {
        for (int k = 0; k < 4; ++k) connectVal(counter, k, k + 1);
        connectConstant(counter, CounterInstance::kLimit, 3);
    }
    // A rise of the clock input, then its fall.
    int pulse() {
        set(1, 127);
        ticks(1);
        const int out = counter.output();
        set(1, 0);
        ticks(1);
        return out;
    }
    std::vector<int> pulses(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(pulse());
        return out;
    }
};

TEST_F(CounterTest, EveryRiseStepsOnceWithTheLimitInclusive) {
    EXPECT_EQ(pulses(5), (std::vector<int>{1, 2, 3, 0, 1}));
    set(2, 1);
    EXPECT_EQ(pulses(5), (std::vector<int>{0, 3, 2, 1, 0}));
}

TEST_F(CounterTest, AClockThatStaysUpCountsOnce) {
    set(1, 126);  // no every-update value at a clock input
    EXPECT_EQ(run(counter, 5), runs({{5, 1}}));
}

TEST_F(CounterTest, ResetHoldsTheCountAtZeroOrWithHoldAtTheLimitAsItChanges) {
    pulses(2);
    set(3, 1);
    EXPECT_EQ(run(counter, 2), runs({{2, 0}}));
    connectVal(counter, CounterInstance::kLimit, 2);
    set(2, 0);
    set(4, 1);
    set(2, 5);
    EXPECT_EQ(run(counter, 1), std::vector<int>{5});
    set(2, 7);
    EXPECT_EQ(run(counter, 1), std::vector<int>{7});

    set(3, 0);
    requestReset();  // the clock's reset ignores Hold
    EXPECT_EQ(run(counter, 1), std::vector<int>{0});
}

TEST_F(CounterTest, AnEdgeThatResetOrHoldSwallowedNeverCounts) {
    set(1, 127);
    set(3, 1);
    ticks(1);
    set(3, 0);
    EXPECT_EQ(run(counter, 3), runs({{3, 0}})) << "the clock was up when the reset ended";
    set(1, 0);
    ticks(1);
    EXPECT_EQ(pulses(1), std::vector<int>{1});

    set(4, 1);
    set(1, 127);
    ticks(1);
    set(4, 0);
    EXPECT_EQ(run(counter, 3), runs({{3, 1}})) << "the edge came during Hold";
}

TEST_F(CounterTest, AClockGateCountedIntoAStepSequencerPlaysEvenSteps) {
    ClockInstance& clock = make<Clock>(TypeId::Clock);
    connectConstant(clock, ClockInstance::kDuration, 6);
    connectConstant(clock, ClockInstance::kPercentOn, 50);
    connect(counter, CounterInstance::kClock, "Clock-1");
    connectConstant(counter, CounterInstance::kLimit, 15);
    auto& step = make<Step<16>>(TypeId::Step16);
    for (int k = 0; k < 16; ++k) step.setStageValue(k, std::to_string(60 + k));
    connect(step, 0, "Countr-1");

    // The counter steps in the tick of each rise, before the sequencer reads it in the same tick.
    const std::vector<int> played = run(step, 24);
    EXPECT_EQ(played, runs({{6, 61}, {6, 62}, {6, 63}, {6, 64}}));
}

}  // namespace
}  // namespace veltmark
