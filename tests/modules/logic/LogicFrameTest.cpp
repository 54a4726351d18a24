/*
 * Checks the helpers behind the logic modules, each fed a table of inputs and compared with the
 * expected outputs. shift7 shifts or rotates within 7 bits and gateBits adds the weight of each
 * non-zero gate. GatesClock, SyncLatch, HoldCycle and FlipFlop keep edge and count state between
 * calls, so each case starts on a fresh object and runs its values in update order.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modules/logic/LogicFrame.h"

namespace veltmark::logic {
namespace {

TEST(LogicFrame, ShiftAndRotateWithinSevenBits) {
    struct Case {
        int value, amount, right, left, rotRight, rotLeft;
    };
    // 85 by 3: right gives 10, left 680 masked to 40, rotating right brings the low bits 101 to
    // the top for 80 + 10 = 90, and rotating left gives 40 + 5 = 45.
    const Case cases[] = {
        {1, 1, 0, 2, 64, 2},
        {64, 1, 32, 0, 32, 1},
        {85, 3, 10, 40, 90, 45},
        {85, 0, 85, 85, 85, 85},
        {85, 7, 0, 0, 85, 85},     // a full turn, or nothing left
        {100, 8, 0, 0, 100, 100},  // amounts above 7 act as 7
        {100, 127, 0, 0, 100, 100},
        {127, 2, 31, 124, 127, 127},
    };
    for (const Case& c : cases) {
        const auto v = static_cast<std::uint8_t>(c.value);
        const auto n = static_cast<std::uint8_t>(c.amount);
        // The third argument picks left and the fourth rotation.
        EXPECT_EQ(shift7(v, n, false, false), c.right) << c.value << " by " << c.amount;
        EXPECT_EQ(shift7(v, n, true, false), c.left) << c.value << " by " << c.amount;
        EXPECT_EQ(shift7(v, n, false, true), c.rotRight) << c.value << " by " << c.amount;
        EXPECT_EQ(shift7(v, n, true, true), c.rotLeft) << c.value << " by " << c.amount;
    }
}

TEST(LogicFrame, EachNonZeroGateAddsItsWeight) {
    // Gate k weighs 2 to the k: gates 0 and 6 give 1 + 64 = 65, and any non-zero value counts the
    // same, so all seven give 127.
    EXPECT_EQ(gateBits(std::array<std::uint8_t, 7>{5, 0, 0, 0, 0, 0, 1}), 65);
    EXPECT_EQ(gateBits(std::array<std::uint8_t, 7>{1, 127, 2, 3, 4, 5, 6}), 127);
    EXPECT_EQ(gateBits(std::array<std::uint8_t, 7>{}), 0);
}

// Feeds one value per update to a rule and collects what it gives.
template <class F>
std::vector<int> each(const std::vector<int>& values, F&& f) {
    std::vector<int> out;
    for (int v : values) out.push_back(f(static_cast<std::uint8_t>(v)));
    return out;
}

TEST(LogicFrame, TheGatesClockFiresOnARiseAndOnEveryUpdateAtTheEveryUpdateValue) {
    // The first case fires on 0 to 10 and 0 to 20 but not on 10 to 20; at 126 the clock fires on
    // every update, and 126 to 10 is no rise.
    const struct {
        std::vector<int> clock, fires;
    } cases[] = {
        {{0, 10, 10, 20, 0, 20}, {0, 1, 0, 0, 0, 1}},
        {{126, 126, 126, 10, 0, 10}, {1, 1, 1, 0, 0, 1}},
        {{10, 10, 0, 10}, {0, 0, 0, 1}},  // non-zero from the start: no rise until read as 0
    };
    for (const auto& c : cases) {
        GatesClock clock;
        // A new clock per case, since it remembers the last value.
        EXPECT_EQ(each(c.clock, [&](std::uint8_t v) { return clock.fires(v) ? 1 : 0; }), c.fires);
    }
}

TEST(LogicFrame, SyncLetsAPendingEdgeOutAsOnePulseWhenSyncRises) {
    // A rise of In is held until Sync rises, then given out as one update of 127; in the last case
    // the Sync rise at index 2 lets the first edge out, and the edge at index 3 waits for the next
    // rise at index 5.
    const struct {
        std::vector<int> in, sync, out;
    } cases[] = {
        {{0, 100, 100, 100, 100}, {0, 0, 0, 64, 64}, {0, 0, 0, 127, 0}},
        {{100, 100, 100, 100}, {0, 0, 64, 64}, {0, 0, 0, 0}},                // In high from creation
        {{0, 5, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 127, 0}},  // two edges, one pulse
        {{0, 5, 0, 5, 0}, {127, 127, 127, 127, 127}, {0, 127, 0, 127, 0}},   // Sync held: straight through
        {{0, 5, 0, 5, 5, 5}, {0, 0, 9, 9, 0, 9}, {0, 0, 127, 0, 0, 127}},    // an edge right after a pulse waits
    };
    for (const auto& c : cases) {
        // A fresh latch per case so no edge carries over.
        SyncLatch latch;
        std::vector<int> out;
        for (std::size_t k = 0; k < c.in.size(); ++k)
            out.push_back(gate(latch.pulses(static_cast<std::uint8_t>(c.in[k]), static_cast<std::uint8_t>(c.sync[k]))));
        EXPECT_EQ(out, c.out);
    }
}

TEST(LogicFrame, AHoldCycleCountsItsDelayAtZeroThenItsHoldAtTheTop) {
    // Delay 2 and hold 3 give two 0s, three 127s, then 0; a hold of 0 never raises the output.
    const struct {
        int delay, hold;
        std::vector<int> out;
    } cases[] = {
        {2, 3, {0, 0, 127, 127, 127, 0, 0}},
        {0, 1, {127, 0, 0}},
        {3, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        HoldCycle cycle;
        cycle.start(static_cast<std::uint8_t>(c.delay), static_cast<std::uint8_t>(c.hold));
        std::vector<int> out;
        for (std::size_t k = 0; k < c.out.size(); ++k) out.push_back(cycle.advance(true));
        EXPECT_EQ(out, c.out) << c.delay << "/" << c.hold;
    }
    // The counts move only where step is true, at indexes 2 and 5, and the output rises and falls
    // one update after each.
    HoldCycle slow;  // counts only move on step updates
    slow.start(1, 1);
    EXPECT_EQ(each({0, 0, 1, 0, 0, 1, 0}, [&](std::uint8_t step) { return slow.advance(step != 0); }),
              (std::vector<int>{0, 0, 0, 127, 127, 127, 0}));
}

TEST(LogicFrame, FlipSetsResetsAndTogglesOnEdgesOnly) {
    // Without feedback a rise of Set sets and a rise of Reset clears while held levels do nothing;
    // with feedback each rise of Set toggles.
    const struct {
        bool feedback;
        std::vector<int> set, reset, out;
    } cases[] = {
        {false, {0, 5, 5, 5}, {0, 0, 0, 0}, {0, 127, 127, 127}},
        {false, {0, 5, 5, 0}, {0, 0, 1, 0}, {0, 127, 0, 0}},
        {false, {0, 5}, {0, 5}, {0, 0}},                           // both rise together: reset wins
        {false, {0, 0, 9, 0, 9}, {100, 100, 100, 100, 100}, {0, 0, 127, 127, 127}},  // held Reset blocks nothing
        {false, {7, 7, 7}, {0, 0, 0}, {0, 0, 0}},                  // Set high from creation
        {true, {0, 5, 0, 5, 0, 5}, {0, 0, 0, 0, 0, 0}, {0, 127, 127, 0, 0, 127}},
        {true, {0, 5, 5, 5}, {0, 0, 9, 0}, {0, 127, 127, 127}},    // Reset not read
    };
    for (const auto& c : cases) {
        FlipFlop flip;
        std::vector<int> out;
        for (std::size_t k = 0; k < c.set.size(); ++k)
            out.push_back(flip.update(c.feedback, static_cast<std::uint8_t>(c.set[k]), static_cast<std::uint8_t>(c.reset[k])));
        EXPECT_EQ(out, c.out);
    }
}

TEST(LogicFrame, FlipsResetMemorySurvivesFeedbackMode) {
    // Reset rises while feedback mode ignores it; once feedback is off, the still armed edge
    // clears the flip.
    FlipFlop flip;
    flip.update(false, 0, 0);
    flip.update(false, 5, 0);                 // set; Reset read as 0
    EXPECT_EQ(flip.update(true, 5, 9), 127);  // Reset rises while not read
    EXPECT_EQ(flip.update(false, 5, 9), 0) << "the reset edge was still armed";
}

}  // namespace
}  // namespace veltmark::logic
