/*
 * Tests the Stepper counter: its default limit in every snapshot, inclusive wrap up and down, a
 * limit lowered below the count, Reset over Hold over the clock, the clock's reset, duration
 * values above the codes, and a write to the bus on every step. The fixture wires Val-1 to Val-4
 * to its first four inputs and sets Duration 2, so a step comes every other tick.
 */
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Stepper.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Duration, Val-2 Reverse, Val-3 Reset, Val-4 Hold; Limit is a fixed value.
struct StepperTest : test::ClockFixture {
    StepperInstance& stepper = make<Stepper>(TypeId::Stepper);

    StepperTest() {
        for (int k = 0; k < 4; ++k) connectVal(stepper, k, k + 1);
        set(1, 2);  // a step on every other tick, from tick 0
    }
    void limit(int value) { connectConstant(stepper, StepperInstance::kLimit, value); }
};

// The Limit of snapshot s sits at slot kLimit + 5·s, and snapshots 0, 1 and 127 all start on " On
// (127)".
TEST_F(StepperTest, ANewStepperCountsUpToTheTopValueInEverySnapshot) {
    EXPECT_EQ(lists.SortedNames[stepper.In[StepperInstance::kLimit].pos], " On (127)");
    const StepperRecord& r = type<Stepper>(TypeId::Stepper).Recs[stepper.mID];
    for (int s : {0, 1, 127}) {
        EXPECT_EQ(r.In.Name[StepperInstance::kLimit + 5 * s], " On (127)") << s;
        EXPECT_EQ(r.In.Pos[StepperInstance::kLimit + 5 * s], 1) << s;
    }
}

TEST_F(StepperTest, TheLimitIsInclusiveUpwardAndDownward) {
    limit(3);
    // Each count shows for two ticks. Upward 3 wraps to 0, and reversed 0 wraps to 3.
    EXPECT_EQ(run(stepper, 10), (std::vector<int>{1, 1, 2, 2, 3, 3, 0, 0, 1, 1}));
    set(2, 1);
    EXPECT_EQ(run(stepper, 10), (std::vector<int>{0, 0, 3, 3, 2, 2, 1, 1, 0, 0}));
}

// Turbo steps on every tick, so 50 ticks give 50, and with limit 10 the next upward step wraps to
// 0. Counting down from 50, 48 ticks reach 2, then come 1, 0 and a wrap to 10.
TEST_F(StepperTest, ALimitLoweredBelowTheCountWrapsUpwardAndCountsDownFromTheCount) {
    limit(100);
    set(1, 126);
    ticks(50);
    ASSERT_EQ(stepper.Count, 50);
    limit(10);
    EXPECT_EQ(run(stepper, 1), std::vector<int>{0});

    limit(100);
    ticks(50);
    limit(10);
    set(2, 1);
    ticks(48);
    EXPECT_EQ(run(stepper, 3), (std::vector<int>{1, 0, 10}));
}

TEST_F(StepperTest, ResetComesBeforeHoldAndHoldBeforeTheClock) {
    limit(3);
    ticks(1);
    set(4, 1);
    // With Hold on, the count stays at the 1 it reached on tick 0.
    EXPECT_EQ(run(stepper, 4), runs({{4, 1}}));  // held: no step on the firings
    set(3, 1);
    EXPECT_EQ(run(stepper, 4), runs({{4, 0}}));  // reset while held
    lists.ValueBus[stepper.busAddress()] = 9;
    ticks(2);
    // Because the count is already 0 and does not change, the 9 put on the bus stays.
    EXPECT_EQ(stepper.output(), 9) << "a count already 0 is not written again";
    set(3, 0);
    set(4, 0);
    EXPECT_EQ(run(stepper, 2), (std::vector<int>{9, 1}));  // the next step writes
}

// Six ticks at Duration 2 make three steps. The reset zeroes the count, and the output reads 0, 0
// and then 1.
TEST_F(StepperTest, TheClocksResetPutsTheCountTo0ForOneTick) {
    limit(127);
    ticks(6);
    requestReset();
    EXPECT_EQ(run(stepper, 3), (std::vector<int>{0, 0, 1}));
}

TEST_F(StepperTest, ValuesAboveTheCodesStepEverySixTicksOrOnEveryUpdate) {
    limit(127);
    const struct {
        std::uint8_t duration;
        int steps;
        DurationMode mode;
    } cases[] = {{109, 1, DurationMode::Code},     {110, 2, DurationMode::StandIn}, {125, 2, DurationMode::StandIn},
                 {126, 12, DurationMode::Turbo},   {127, 12, DurationMode::Turbo},  {6, 2, DurationMode::Code}};
    // A reset before each case starts the count at 0. Over 12 ticks, 109 steps once, 110 to 125
    // stand in with a step every six ticks, 126 and 127 are turbo with a step every tick, and code
    // 6 steps twice.
    for (const auto& c : cases) {
        set(3, 1);
        ticks(1);
        set(3, 0);
        set(1, c.duration);
        engine.clock.ZeroClocks();
        ticks(12);
        EXPECT_EQ(stepper.Count, c.steps) << int(c.duration);
        EXPECT_EQ(stepper.Mode, c.mode) << int(c.duration);
    }
}

TEST_F(StepperTest, EveryStepWritesTheCountEvenWhenItIsUnchanged) {
    // With limit 0 the count stays 0, yet each step still writes it, so the 9 on the bus is
    // overwritten. A held count in the Reset and Hold test does not do this.
    limit(0);
    ticks(1);
    lists.ValueBus[stepper.busAddress()] = 9;
    ticks(2);
    EXPECT_EQ(stepper.output(), 0);
}

}  // namespace
}  // namespace veltmark
