/*
 * Checks the arithmetic helpers of the process modules against fixed cases. scaled and leveled
 * take a value through a percentage and an offset, bounded and folded clamp or wrap a value, mixed
 * weighs four inputs and scales their sum, and noteLength maps an input to a duration code and a
 * name. Factors pass through percentFactor or mixFactor first, so each case exercises both steps
 * together. Every expected result lies in 0..127, and half-way products go to the even neighbour.
 */
#include "modules/process/ProcessMath.h"

#include <gtest/gtest.h>

namespace veltmark::process {
namespace {

// Each case reads value x scale% + offset. For example 100 x 50% + 10 = 60, 5 x 50% = 2.5 goes to
// the even 2, 7 x 50% = 3.5 goes to 4, and any sum past 127 is held at 127.
TEST(ProcessMath, ScaleRoundsItsSingleResultHalfToEven) {
    const struct {
        int value, scale, offset, expected;
    } cases[] = {
        {100, 50, 10, 60},
        {100, 127, 0, 127},  // single(1.27) x 100 rounds to exactly 127
        {127, 127, 0, 127},  // capped
        {127, 100, 1, 127},
        {5, 50, 0, 2},
        {7, 50, 0, 4},
        {5, 10, 0, 0},  // single(0.1) x 5 is a hair above a half, and single precision makes it one
        {90, 0, 33, 33},
        {127, 127, 127, 127},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaled(c.value, c.scale, c.offset), c.expected)
            << c.value << " x " << c.scale << "% + " << c.offset;
    }
}

// Unity gain passes every input; other levels round the single-precision product half to even.
TEST(ProcessMath, LevelScalesThenOffsets) {
    // Percent 100 with no offset must give back every input from 0 to 127 unchanged, so any
    // rounding at unity gain would show here.
    for (int x = 0; x <= 127; ++x) EXPECT_EQ(leveled(x, percentFactor(100), 0), x);
    // The offsets here are signed. 63 x 100% - 64 = -1 is held at 0, 100 - 64 = 36, and 120 x 110%
    // = 132 is held at 127. 11 x 50% = 5.5 goes to 6, while 13 x 50% = 6.5 also goes to 6, the
    // even neighbour.
    const struct {
        int x, percent, offset, expected;
    } cases[] = {
        {10, 50, 0, 5},   {11, 50, 0, 6},  {12, 50, 0, 6},    {13, 50, 0, 6},   {9, 50, 0, 4},
        {90, 0, 63, 63},  {0, 0, 63, 63},  {63, 100, -64, 0}, {100, 100, -64, 36},
        {127, 127, 0, 127}, {120, 110, 0, 127}, {120, 100, 63, 127}, {3, 33, 0, 1}, {100, 1, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leveled(c.x, percentFactor(c.percent), c.offset), c.expected)
            << c.x << " at " << c.percent << "% + " << c.offset;
    }
}

TEST(ProcessMath, BoundsAndOctave) {
    EXPECT_EQ(bounded(60, 100, 20), 60);
    EXPECT_EQ(bounded(110, 100, 20), 100);
    EXPECT_EQ(bounded(5, 100, 20), 20);
    // The order is bounded(value, upper, lower), as the three checks above show: 110 is cut to the
    // upper 100 and 5 is raised to the lower 20.
    for (int v : {0, 40, 127}) EXPECT_EQ(bounded(v, 30, 50), 50) << "crossed bounds: the lower wins";

    // folded wraps the value within 12 x (range + 1) and then adds the offset, held at 127. 64
    // wraps within 36 to 28, 25 wraps within 24 to 1 and adds 100 to give 101, and 11 + 120 is
    // held at 127. Range 127 gives the same results as range 0 in these cases.
    const struct {
        int value, range, offset, expected;
    } octaves[] = {
        {61, 0, 0, 1},    {127, 0, 0, 7},    {64, 2, 0, 28},    {35, 2, 0, 35},   {36, 2, 0, 0},
        {119, 9, 0, 119}, {120, 9, 0, 0},    {127, 127, 0, 7},  {120, 127, 0, 0}, {23, 1, 100, 123},
        {25, 1, 100, 101}, {11, 0, 120, 127}, {0, 5, 127, 127},
    };
    for (const auto& c : octaves) {
        EXPECT_EQ(folded(c.value, c.range, c.offset), c.expected)
            << c.value << " range " << c.range << " offset " << c.offset;
    }
}

TEST(ProcessMath, MixerWeighsSumsAndScales) {
    const float full = mixFactor(100);
    const float none = mixFactor(0);
    // Each input is weighed by its level, the sum is scaled by the mix, rounded and held at 127.
    // 10 + 20 x 0.5 + 30 x 0.1 + 40 x 0.25 = 33, 100 + 100 = 200 gives 127, and 3 x 0.5 = 1.5 goes
    // to 2.
    const struct {
        std::array<std::uint8_t, 4> inputs;
        std::array<int, 4> levels;
        int mix, expected;
    } cases[] = {
        {{127, 0, 0, 0}, {100, 0, 0, 0}, 100, 127},
        {{127, 0, 0, 0}, {100, 0, 0, 0}, 50, 64},  // 63.5 to the even 64
        {{1, 0, 0, 0}, {50, 0, 0, 0}, 100, 0},
        {{3, 0, 0, 0}, {50, 0, 0, 0}, 100, 2},
        {{100, 100, 0, 0}, {100, 100, 0, 0}, 100, 127},
        {{127, 127, 127, 127}, {100, 100, 100, 100}, 0, 0},
        {{127, 127, 127, 127}, {0, 0, 0, 0}, 100, 0},
        {{10, 20, 30, 40}, {100, 50, 10, 25}, 100, 33},
        {{127, 0, 0, 0}, {255, 0, 0, 0}, 200, 127},  // stored above 100: used as 100
        {{60, 0, 0, 0}, {255, 0, 0, 0}, 255, 60},
    };
    for (const auto& c : cases) {
        std::array<float, 4> levels{};
        for (int k = 0; k < 4; ++k) levels[k] = mixFactor(c.levels[k]);
        EXPECT_EQ(mixed(c.inputs, levels, mixFactor(c.mix)), c.expected) << "mix " << c.mix;
    }
    EXPECT_EQ(none, 0.0f);
    EXPECT_EQ(full, 1.0f);
}

TEST(ProcessMath, XNoteLengthsRiseWithTheInput) {
    EXPECT_EQ(noteLength(0).code, 2);
    EXPECT_EQ(noteLength(0).name, "t 32nd");
    EXPECT_EQ(noteLength(2).code, 4);
    EXPECT_EQ(noteLength(2).name, "t 16th");
    EXPECT_EQ(noteLength(3).code, 4);
    EXPECT_EQ(noteLength(29).code, 109);
    EXPECT_EQ(noteLength(29).name, "   BFN");
    // Every input from 30 upward gives code 12 and its name.
    for (int x : {30, 64, 127}) {
        EXPECT_EQ(noteLength(x).code, 12);
        EXPECT_EQ(noteLength(x).name, "  8th");
    }
    // kDurationTicks turns each code into its length, so the lengths must never shorten as the
    // input rises from 0 through 29.
    for (int x = 1; x < 30; ++x)
        EXPECT_LE(kDurationTicks[noteLength(x - 1).code], kDurationTicks[noteLength(x).code]) << "x = " << x;
}

}  // namespace
}  // namespace veltmark::process
