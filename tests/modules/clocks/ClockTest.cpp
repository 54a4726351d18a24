#include "modules/clocks/Clock.h"
#include "modules/clocks/ClockFixture.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Duration, Val-2 % On, Val-3 Hold.
struct ClockTest : test::ClockFixture {
    ClockInstance& clock = make<Clock>(TypeId::Clock);

    ClockTest() {
        for (int k = 0; k < 3; ++k) connectVal(clock, k, k + 1);
    }
};

TEST_F(ClockTest, TheGateIsUpForItsShareOfEveryPeriodAndDownForAtLeastOneTick) {
    const struct {
        std::uint8_t code, percent;
        int period, high;
    } cases[] = {
        {1, 50, 24, 12},  {6, 75, 6, 4},    {6, 25, 6, 2},   {12, 4, 12, 1},  {12, 99, 12, 11}, {12, 127, 12, 11},
        {2, 90, 2, 1},    {2, 1, 2, 1},     {24, 0, 24, 1},  {0, 0, 12, 1},   {97, 50, 128, 64}, {126, 50, 6, 3},
        {110, 100, 6, 5},
    };
    for (const auto& c : cases) {
        set(1, c.code);
        set(2, c.percent);
        engine.clock.ZeroClocks();  // every divider fires on the next tick
        const int low = c.period - c.high;
        EXPECT_EQ(run(clock, 2 * c.period), runs({{c.high, 127}, {low, 0}, {c.high, 127}, {low, 0}}))
            << int(c.code) << " " << int(c.percent);
    }
}

TEST_F(ClockTest, ADurationAboveTheCodesMarksTheLabelUntilACodeComesBack) {
    set(1, 127);
    ticks(1);
    EXPECT_EQ(clock.durationMode(), DurationMode::StandIn);
    set(1, 6);  // the code it stood in for
    ticks(1);
    EXPECT_EQ(clock.durationMode(), DurationMode::Code);
}

TEST_F(ClockTest, HoldDropsTheGateAtOnceAndItRisesAgainAtTheNextFiring) {
    set(1, 12);
    set(2, 50);
    EXPECT_EQ(run(clock, 3), runs({{3, 127}}));
    set(3, 1);
    EXPECT_EQ(run(clock, 12), runs({{12, 0}}));  // through the firing at tick 12
    set(3, 0);
    EXPECT_EQ(run(clock, 11), runs({{9, 0}, {2, 127}}));
}

TEST_F(ClockTest, ANewDurationActsOnTheNextRiseUnlessItsDividerFiresFirst) {
    set(1, 24);
    set(2, 50);
    EXPECT_EQ(run(clock, 3), runs({{3, 127}}));
    set(1, 96);  // fires only at tick 96: the running gate ends by its own count
    EXPECT_EQ(run(clock, 10), runs({{9, 127}, {1, 0}}));

    engine.clock.ZeroClocks();
    set(1, 24);
    EXPECT_EQ(run(clock, 2), runs({{2, 127}}));
    set(1, 2);  // fires on the next tick and restarts the gate with its own one-tick count
    EXPECT_EQ(run(clock, 4), (std::vector<int>{127, 0, 127, 0}));
}

TEST_F(ClockTest, TheGateIsWrittenOnlyWhenItChanges) {
    set(1, 12);
    set(2, 50);
    ticks(1);
    lists.ValueBus[clock.busAddress()] = 5;
    ticks(3);
    EXPECT_EQ(clock.output(), 5);
    ticks(3);
    EXPECT_EQ(clock.output(), 0);
}

TEST_F(ClockTest, ANewClockStartsOnMidUntilASnapshotIsRecalled) {
    ClockInstance& fresh = make<Clock>(TypeId::Clock);
    EXPECT_EQ(lists.SortedNames[fresh.In[ClockInstance::kPercentOn].pos], " mid (64)");
    timers.SnapshotCount = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(lists.SortedNames[fresh.In[ClockInstance::kPercentOn].pos], " Off (0)");
}

}  // namespace
}  // namespace veltmark
