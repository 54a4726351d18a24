/*
 * Exercises the events modules through EventsFixture. Each step binds inputs to fixed constant
 * sources, runs one ClockTick, and reports the bus byte, or kNone when the tick wrote nothing.
 * Test's evaluate is checked directly over a table of cases. The other modules are driven through
 * sequences of input vectors, and the written bytes show which updates write and which stay silent
 * because the output did not change. Kicker and Delay take their timing from
 * engine.timers.DurationCount entries, which the tests set by hand to make a boundary fire.
 */
#include <vector>

#include "modules/events/Accum.h"
#include "modules/events/DLTap.h"
#include "modules/events/Delay.h"
#include "modules/events/Diff.h"
#include "modules/events/EventsFixture.h"
#include "modules/events/HiLo.h"
#include "modules/events/Kicker.h"
#include "modules/events/Sample.h"
#include "modules/events/Slew.h"
#include "modules/events/Tally.h"
#include "modules/events/Test.h"

namespace veltmark {
namespace {

using test::kKeep;
using test::kNone;
using test::kOff;
using V = std::vector<int>;

struct EventsTypesTest : test::EventsFixture {};

// Fields follow evaluate's arguments in order: test name, A, B, previous A, status, frozen byte,
// then the expected result.
struct TestCase {
    const char* test;
    int a, b, prevA, status;
    std::uint8_t frozen;
    int out;
};

// A name not in kTests, such as "none", gives 200, an index past the list, so that case checks the
// result 0 for an unlisted test.
int testIndex(const char* item) {
    for (int k = 0; k < TestInstance::kTestCount; ++k)
        if (std::string_view(TestInstance::kTests[k]) == item) return k;
    return 200;
}

TEST(TestModule, EachTestOfTheListOnItsValues) {
    const TestCase cases[] = {
        {"EQ", 5, 5, 0, 0, 0, 127},   {"EQ", 5, 6, 0, 0, 0, 0},    {"GE", 5, 5, 0, 0, 0, 127},
        {"GE", 4, 5, 0, 0, 0, 0},     {"GT", 6, 5, 0, 0, 0, 127},  {"GT", 5, 5, 0, 0, 0, 0},
        {"LE", 5, 5, 0, 0, 0, 127},   {"LE", 6, 5, 0, 0, 0, 0},    {"LT", 4, 5, 0, 0, 0, 127},
        {"LT", 5, 5, 0, 0, 0, 0},     {"NE", 4, 5, 0, 0, 0, 127},  {"NE", 5, 5, 0, 0, 0, 0},
        {"FB", 0, 0, 0, 2, 0, 127},   {"FB", 0, 0, 0, 6, 0, 127},  {"FB", 0, 0, 0, 3, 0, 0},
        {"FE", 0, 0, 0, 3, 0, 127},   {"FE", 0, 0, 0, 7, 0, 127},  {"FE", 0, 0, 0, 1, 0, 0},
        {"FT", 0, 0, 0, 1, 0, 127},   {"FT", 0, 0, 0, 125, 0, 127}, {"FT", 0, 0, 0, 0, 0, 0},
        {"FF", 0, 0, 0, 4, 0, 127},   {"FF", 0, 0, 0, 3, 0, 0},    {"MF", 2, 8, 0, 0, 8, 127},
        {"MF", 2, 8, 0, 0, 16, 0},    {"MF", 2, 16, 0, 0, 24, 127}, {"AD", 10, 5, 5, 0, 0, 127},
        {"AD", 10, 6, 5, 0, 0, 0},    {"AD", 3, 7, 10, 0, 0, 127}, {"AD", 9, 0, 9, 0, 0, 127},
        {"CH", 10, 0, 3, 0, 0, 7},    {"CH", 3, 0, 10, 0, 0, 7},   {"CG", 10, 0, 3, 0, 0, 7},
        {"CG", 3, 0, 10, 0, 0, 0},    {"CL", 3, 0, 10, 0, 0, 7},   {"CL", 10, 0, 3, 0, 0, 0},
        {"none", 5, 5, 0, 0, 0, 0},
    };
    // evaluate is static and needs no engine, so every case is checked without ticking.
    for (const TestCase& c : cases)
        EXPECT_EQ(TestInstance::evaluate(testIndex(c.test), c.a, c.b, c.prevA, c.status, c.frozen), c.out)
            << c.test << " A " << c.a << " B " << c.b << " PrevA " << c.prevA << " S " << c.status;
}

TEST_F(EventsTypesTest, TestReadsTheStatusBesideAnUnconnectedA) {
    // A fresh instance per item, both inputs off; as the message says, the status is read from "~
    // 125", and both FT and FF give 127.
    for (const char* item : {"FT", "FF"}) {
        TestInstance& t = make<veltmark::Test>(TypeId::Test);
        t.choose(testIndex(item));
        EXPECT_EQ(step(t, {kOff, kOff}), 127) << item << " reads \"~ 125\"";
    }
}

TEST_F(EventsTypesTest, TestWritesItsFirstResultEvenWhenZeroThenOnlyChanges) {
    TestInstance& t = make<veltmark::Test>(TypeId::Test);
    EXPECT_EQ(t.Out, 127) << "shown until the first result";
    t.choose(testIndex("NE"));
    // With both inputs off, A equals B, so NE gives 0; it is still written because it is the
    // instance's first result.
    EXPECT_EQ(step(t, {kOff, kOff}), 0);
    t.choose(testIndex("CH"));
    // A rises by 1 each update, so CH's change size is 1 every time: written at the first update,
    // then unchanged and not written again.
    EXPECT_EQ(run(t, {{1, kKeep}, {2, kKeep}, {3, kKeep}, {4, kKeep}}), (V{1, kNone, kNone, kNone}))
        << "a ramp of 1 per update writes 1 once";
}

TEST_F(EventsTypesTest, TestMFReadsTheFrozenFlagOfInstanceA) {
    TestInstance& t = make<veltmark::Test>(TypeId::Test);
    t.choose(testIndex("MF"));
    // A = 2 picks MatrixFrozen[2] = 8, which matches B = 8; A = 3 picks entry 3, which this test
    // leaves unset.
    engine.xtras.MatrixFrozen[2] = 8;
    EXPECT_EQ(step(t, {2, 8}), 127);
    EXPECT_EQ(step(t, {3, 8}), 0);
}

TEST_F(EventsTypesTest, SampleTakesOneSampleAtEachRiseOfTheGate) {
    SampleInstance& s = make<Sample>(TypeId::Sample);
    // Trace: the gate is already 127 at the first update, so no sample is taken. 0 then 126 is a
    // rise and samples 60. Held at 126, or dropping to 5, takes nothing. 0 then 5 rises again and
    // writes 60 once more.
    EXPECT_EQ(run(s, {{127, 50}, {0, 50}, {126, 60}, {126, 70}, {5, 70}, {0, 70}, {5, 60}}),
              (V{kNone, kNone, 60, kNone, kNone, kNone, 60}))
        << "a gate non-zero at creation takes none; a held gate one; the same value is written again";
}

TEST_F(EventsTypesTest, HiLoFollowsTheExtremeAndResetsOnTheLevel) {
    HiLoInstance& h = make<HiLo>(TypeId::HiLo);
    // Highest: 90 is written, 50 is below it. Lowest: 95 is not below 90, 80 is, and level 1
    // resets to 127. Back to highest, the reset gives 0 and 20 then exceeds it.
    EXPECT_EQ(run(h, {{90, 0}, {50, 0}}), (V{90, kNone}));
    h.setFollowsLowest(true);
    EXPECT_EQ(run(h, {{95, 0}, {80, 0}, {3, 1}, {3, 1}, {40, 0}}), (V{kNone, 80, 127, kNone, 40}))
        << "switching to the lowest keeps 90 until a lower value comes";
    h.setFollowsLowest(false);
    EXPECT_EQ(run(h, {{100, 1}, {100, 1}, {20, 0}}), (V{0, kNone, 20}));
}

TEST_F(EventsTypesTest, SlewGlidesByItsStep) {
    struct Glide {
        int amount, target, updates, out;
    };
    // Readings per amount: 64 climbs one step every second update (9 after 19 updates, 10 after
    // 20). 127 needs 129 updates to move one step. 1 reaches 127 after 129 updates. 0 jumps to the
    // target at once.
    const Glide glides[] = {
        {64, 10, 1, 0},    {64, 10, 2, 1},    {64, 10, 3, 1},  {64, 10, 19, 9}, {64, 10, 20, 10},
        {127, 1, 128, 0},  {127, 1, 129, 1},  {1, 127, 128, 126}, {1, 127, 129, 127}, {0, 77, 1, 77},
    };
    for (const Glide& g : glides) {
        // A new instance per case, unloaded after its check, so the next case takes the same slot
        // and starts again from 0.
        SlewInstance& s = make<Slew>(TypeId::Slew);
        setAll(s, {g.target, g.amount});
        for (int k = 0; k < g.updates; ++k) lists.ClockTick();
        EXPECT_EQ(s.Out, g.out) << "slew " << g.amount << " to " << g.target << " after " << g.updates;
        type<Slew>(TypeId::Slew).Unload(s.mID);
    }
}

TEST_F(EventsTypesTest, DifferenceHoldsTheSizeOfTheLastChange) {
    DiffInstance& d = make<Diff>(TypeId::Diff);
    // 0 gives no change, 40 gives 40, a repeated 40 holds 40 without a write, 25 gives 15, and 100
    // gives 75. For the second instance, 64 then 0 is again a change of 64, so it is not
    // rewritten.
    EXPECT_EQ(run(d, {{0}, {40}, {40}, {25}, {100}}), (V{kNone, 40, kNone, 15, 75}));
    DiffInstance& e = make<Diff>(TypeId::Diff);
    EXPECT_EQ(run(e, {{64}, {0}}), (V{64, kNone}));
}

TEST_F(EventsTypesTest, TallyCountsDistinctValuesAtClockRises) {
    TallyInstance& t = make<Tally>(TypeId::Tally);
    // Inputs are clock, value and reset. A rise with 5 counts 1. A second rise with 5 is not new.
    // A rise with 9 makes 2.
    EXPECT_EQ(run(t, {{0, 5, 0}, {127, 5, 0}, {0, 5, 0}, {127, 5, 0}, {0, 9, 0}, {127, 9, 0}}),
              (V{kNone, 1, kNone, kNone, kNone, 2}));
    // Reset high writes 0. The clock rises while reset is still high, and that edge counts once
    // reset drops, giving 1.
    EXPECT_EQ(run(t, {{0, 9, 0}, {0, 9, 127}, {127, 9, 127}, {127, 9, 0}}), (V{kNone, 0, kNone, 1}))
        << "\"Rst\" holds 0; the edge armed before it counts after it";

    TallyInstance& all = make<Tally>(TypeId::Tally);
    // All 128 distinct values are fed, and the count is capped at 127.
    for (int v = 0; v < 128; ++v) run(all, {{0, v, 0}, {127, v, 0}});
    EXPECT_EQ(all.Out, 127);
}

struct KickerTest : test::EventsFixture {
    KickerInstance& kicker = make<Kicker>(TypeId::Kicker);
    // One quarter note: an update with the inputs, the firing tick, and the update after it, which takes
    // the boundary; returns what that last one wrote.
    int quarter(const V& inputs) {
        // DurationCount[24] going to 0 marks the firing tick of a quarter note; 5 stands for any
        // tick inside the period.
        engine.timers.DurationCount[24] = 5;
        step(kicker, inputs);
        engine.timers.DurationCount[24] = 0;
        // This update runs in the firing tick, with the inputs left as the first step set them.
        step(kicker, {});
        engine.timers.DurationCount[24] = 5;
        return step(kicker, {});
    }
};

TEST_F(KickerTest, TheFirstPeriodKicksForOneUpdate) {
    // The first quarter kicks 127 for one update, and the next update drops back to 0.
    EXPECT_EQ(quarter({}), 127);
    EXPECT_EQ(step(kicker, {}), 0);
}

TEST_F(KickerTest, APeriodKicksWhenItSawNoMoreValuesThanTheMinimum) {
    // With the settings from this call held, alternating 7 and 9 kicks only at the fourth quarter.
    // Once 11 also appears, none of the next four quarters kicks.
    quarter({kKeep, 3, 2});
    EXPECT_EQ((V{quarter({7}), quarter({9}), quarter({7}), quarter({9})}), (V{kNone, kNone, kNone, 127}));
    EXPECT_EQ((V{quarter({7}), quarter({9}), quarter({11}), quarter({11})}), (V{kNone, kNone, kNone, kNone}));
}

TEST_F(KickerTest, SeveralUpdatesOfTheFiringTickTakeTheBoundaryOnce) {
    quarter({kKeep, 1, 0});
    // Three updates all see the firing tick; as the messages show, only one takes the boundary,
    // and the next quarter kicks normally.
    engine.timers.DurationCount[24] = 0;
    for (int k = 0; k < 3; ++k) step(kicker, {});
    engine.timers.DurationCount[24] = 5;
    EXPECT_EQ(step(kicker, {}), kNone) << "one boundary of two";
    EXPECT_EQ(quarter({}), 127);
}

TEST_F(EventsTypesTest, DelayGivesTheValueOfDStepsAgo) {
    DelayInstance& follow = make<Delay>(TypeId::Delay);
    // DurationCount[3] is kept non-zero, so no 32nd-note boundary fires until it is set to 0
    // below.
    engine.timers.DurationCount[3] = 1;
    EXPECT_EQ(run(follow, {{10, 0}, {20, 0}}), (V{10, 20})) << "d 0 follows without a step";

    DelayInstance& turbo = make<Delay>(TypeId::Delay);
    turbo.setTurbo(true);
    // In turbo, d 3 gives the value from three updates earlier, so 1 first appears on the fourth
    // update.
    EXPECT_EQ(run(turbo, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}), (V{kNone, kNone, kNone, 1, 2, 3}));

    DelayInstance& notes = make<Delay>(TypeId::Delay);
    EXPECT_EQ(run(notes, {{10, 1}, {20, 1}}), (V{kNone, kNone}));
    engine.timers.DurationCount[3] = 0;
    // Both 10 and 20 arrived while the counter stayed non-zero, so the boundary writes the later
    // value together with 30.
    EXPECT_EQ(step(notes, {30, 1}), 20) << "two values in one 32nd note: the later";
}

TEST_F(EventsTypesTest, ATapReadsItsDelaysLineInItsPassOrder) {
    DelayInstance& delay = make<Delay>(TypeId::Delay);
    delay.setTurbo(true);
    DLTapInstance& same = make<DLTap>(TypeId::DLTap);
    DLTapInstance& early = make<DLTap>(TypeId::DLTap);
    // Priority 1 puts this tap in a different pass from the Delay, so it reads the line one tick
    // late.
    type<DLTap>(TypeId::DLTap).SetPriority(early.mID, 1);
    std::vector<int> delayed;
    for (int v = 1; v <= 8; ++v) {
        set(same, 0, 2);
        set(early, 0, 2);
        step(delay, {v, 2});
        EXPECT_EQ(same.Out, delay.Out) << "a tap in the same pass";
        // The early tap should show the Delay's output from the previous tick, or 0 before any.
        EXPECT_EQ(early.Out, delayed.empty() ? 0 : delayed.back()) << "a tap in pass 1, a tick late";
        delayed.push_back(delay.Out);
    }
}

TEST_F(EventsTypesTest, ATapBeyondTheListReadsLineTapIndexAnd127) {
    DLTapInstance& tap = make<DLTap>(TypeId::DLTap);
    EXPECT_EQ(tap.choices(), 1) << "no Delay yet";
    tap.TapIndex = 130;
    EXPECT_EQ(tap.shownChoice(), -1);
    engine.state<DelayLines>().Lines[2].Value[0] = 44;
    EXPECT_EQ(step(tap, {0}), 44);
}

TEST_F(EventsTypesTest, AccumulateCountsBetweenItsBounds) {
    AccumInstance& a = make<Accum>(TypeId::Accum);
    // Each pulse is a clock 0 then 127 rise with step 10; the other inputs are held by kKeep on
    // the second step.
    auto pulse = [&] {
        step(a, {0, 10, 0, 0, 127, 0});
        step(a, {127, kKeep, kKeep, kKeep, kKeep, kKeep});
        return a.Sum;
    };
    V expected;
    for (int s = 10; s <= 120; s += 10) expected.push_back(s);
    expected.push_back(127);
    // The sum climbs by 10 to 120, is clamped at 127, then falls by 10 from 117 to 7. It is
    // clamped at 0, then turns up again to 10.
    for (int s = 117; s >= 7; s -= 10) expected.push_back(s);
    expected.insert(expected.end(), {0, 10});
    V sums;
    for (std::size_t k = 0; k < expected.size(); ++k) sums.push_back(pulse());
    EXPECT_EQ(sums, expected);
}

TEST_F(EventsTypesTest, AccumulateWithRevInStaysAtTheBoundUntilAReverseEdge) {
    AccumInstance& a = make<Accum>(TypeId::Accum);
    a.setStaysAtBounds(true);
    auto pulse = [&](int reverse) {
        step(a, {0, 100, 0, 0, 127, 0});
        step(a, {127, kKeep, reverse, kKeep, kKeep, kKeep});
        return a.Sum;
    };
    // With stays-at-bounds, a step of 100 reaches 100, then sticks at 127 while no reverse edge
    // comes.
    EXPECT_EQ((V{pulse(0), pulse(0), pulse(0), pulse(0)}), (V{100, 127, 127, 127}));
    EXPECT_EQ(pulse(127), 27) << "the direction turns first, the step goes the new way";
}

}  // namespace
}  // namespace veltmark
