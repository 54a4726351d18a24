/*
 * Drives an Arpeg from four test sources under the hand-moved clock and checks its output tick by
 * tick. The cases are: the steps still to go put out once per firing, a clock edge landing on a
 * firing, a clock already high or zero steps, and a note above the codes.
 */
#include "modules/clocks/Arpeg.h"
#include "modules/clocks/ClockFixture.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Note, Val-2 % On, Val-3 Steps, Val-4 Clock.
struct ArpegTest : test::ClockFixture {
    ArpegInstance& arpeg = make<Arpeg>(TypeId::Arpeg);

    ArpegTest() {
        for (int k = 0; k < 4; ++k) connectVal(arpeg, k, k + 1);
    }
};

TEST_F(ArpegTest, AnEdgePutsOutTheStepsStillToGoOnePerFiring) {
    set(1, 1);
    set(2, 50);
    set(3, 3);
    // One tick first, so Note, % On and Steps are on the bus before the clock rises.
    ticks(1);
    set(4, 127);
    EXPECT_EQ(run(arpeg, 23 + 72 + 24),
              runs({{23, 0}, {12, 3}, {12, 0}, {12, 2}, {12, 0}, {12, 1}, {12, 0}, {24, 0}}));
}

TEST_F(ArpegTest, AnEdgeOnAFiringPlaysAtOnceAndANewEdgeStartsTheCountAgain) {
    set(1, 2);  // fires on every other tick, one tick on
    set(3, 4);
    ticks(2);
    set(4, 127);
    EXPECT_EQ(run(arpeg, 4), (std::vector<int>{4, 0, 3, 0}));
    set(4, 0);
    EXPECT_EQ(run(arpeg, 1), std::vector<int>{2});
    set(4, 1);  // with one step still to go
    EXPECT_EQ(run(arpeg, 9), (std::vector<int>{0, 4, 0, 3, 0, 2, 0, 1, 0}));
}

TEST_F(ArpegTest, AClockUpFromTheStartOrStepsOfZeroStartNothing) {
    set(1, 2);
    set(3, 5);
    set(4, 127);
    // The clock is already up on the first tick, so no rise is seen; the later rise with Steps at
    // zero starts nothing either.
    EXPECT_EQ(run(arpeg, 6), runs({{6, 0}}));
    set(3, 0);
    set(4, 0);
    ticks(1);
    set(4, 127);
    EXPECT_EQ(run(arpeg, 6), runs({{6, 0}}));
}

TEST_F(ArpegTest, ANoteAboveTheCodesPlaysOnCodeSix) {
    set(1, 126);
    set(2, 0);
    set(3, 2);
    ticks(1);
    set(4, 127);
    EXPECT_EQ(run(arpeg, 12), (std::vector<int>{0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(arpeg.durationMode(), DurationMode::StandIn);
}

}  // namespace
}  // namespace veltmark
