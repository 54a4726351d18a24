/*
 * Runs the fill editor's operations on a 128-value buffer and compares a slice of the result with
 * expected numbers. A table pairs each operation with its FillFields (Start, End, Low, High,
 * Scale) and its starting values. Most operations touch only positions Start..End, and Scale
 * defaults to 127. Random operations get a source that always returns the lowest allowed value and
 * records every range it is asked for, so their output and their draw ranges are exact. Scatter
 * alone uses the real source and is checked only for permuting its range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "modules/steps/FillOps.h"
#include "modules/steps/FillRandomSource.h"
#include "modules/steps/FillScales.h"

namespace veltmark {
namespace {

// Answers every draw with the lowest value allowed and records what was asked.
struct LowestRandom : FillRandomSource {
    // Each (low, high) pair passed to between, in call order.
    std::vector<std::pair<int, int>> asked;
    int between(int a, int b) override {
        asked.emplace_back(a, b);
        return a;
    }
};

// Buffer whose first entries are the prefix and whose other entries all hold rest.
FillValues valuesOf(std::initializer_list<int> prefix, int rest = 0) {
    FillValues v;
    v.fill(static_cast<std::uint8_t>(rest));
    std::copy(prefix.begin(), prefix.end(), v.begin());
    return v;
}

// Copies count values starting at from into ints, so the comparison prints readable numbers.
std::vector<int> slice(const FillValues& v, int from, int count) {
    return std::vector<int>(v.begin() + from, v.begin() + from + count);
}

// Scale option 0 gives the major notes, as the Make and Quantize cases show.
constexpr int kMajor = 0;
// Option 5 offsets each value by a draw instead of snapping it to a scale, clamped to 0..127.
constexpr int kJitter = 5;

// Add and Sub clamp at Scale and at 0, so 120 + 30 stops at 127 and 10 - 30 stops at 0. Invert
// writes Scale - x clamped at 0, so under Scale 64, 100 gives 0 and 14 gives 50. Xchg writes High
// wherever the range holds Low. Fill copies the value at Start over Start..End.
TEST(FillOps, WorkedExamples) {
    using Op = std::function<void(FillValues&, const FillFields&)>;
    // Shared with the Make case, which climbs the major notes from 60 to High 72 and then turns
    // back down.
    LowestRandom random;
    // Count adds Low in turn, or 1 when Low is 0, and turns around before passing Scale or 0. From
    // 120 with Low 10 it falls to 0 and then climbs to 10 and 20.
    const struct {
        // PatAdd repeats the block 0..End after itself, each copy raised by Low over the previous
        // one, so 60 62 64 65 gives 72 74 76 77. With Low 127 the step is End + 1 = 4, and End 0
        // changes nothing.
        const char* name;
        // Norm scales the range so its largest value becomes High: 64 goes to 127, so 32 becomes
        // 64 and 1 becomes 2. High below Low writes Low everywhere. High equal to Low, or an
        // all-zero range, changes nothing.
        FillFields f;
        // Smooth spreads a lone 127 at position 4 into 1 5 19 76 19 5 1 over positions 1..7.
        // Because the buffer is a ring, a 127 at position 0 reaches back to positions 125..127.
        FillValues before;
        // HSort gathers notes by class (value mod 12) in the listed order, with 255 ending the
        // list: 60 and 72 for class 0, then 67, then 62. Unlisted classes follow in their old
        // order, a class listed twice is written twice, and a range of fewer than three positions
        // is left alone.
        Op op;
        // First position of the compared slice, so a case can check the middle or the wrapped end
        // of the buffer.
        int at;
        // Trim moves the values below Low to the front of the range and zeroes the rest. Zap
        // removes each value equal to Low and closes up; with Low 0 it does so over the whole
        // buffer although Start and End are 5. Dups keeps the first copy of each value. Paste
        // writes the sine table's entries 0, 3 and 6 into positions 10..12.
        std::vector<int> after;
    } cases[] = {
        {"Add stops at Scale", {.End = 1, .Low = 30}, valuesOf({120, 10, 100}), FillAddLow, 0, {127, 40, 100}},
        {"Add to a lower Scale", {.End = 0, .Low = 30, .Scale = 64}, valuesOf({50}), FillAddLow, 0, {64}},
        {"Sub stops at 0", {.End = 1, .Low = 30}, valuesOf({10, 100}), FillSubtractLow, 0, {0, 70}},
        {"Invert", {.End = 1}, valuesOf({0, 127}), FillInvert, 0, {127, 0}},
        {"Invert under Scale 64", {.End = 1, .Scale = 64}, valuesOf({100, 14}), FillInvert, 0, {0, 50}},
        {"Fill from Start", {.Start = 1, .End = 3}, valuesOf({1, 7, 8, 9, 5}), FillWithStart, 0, {1, 7, 7, 7, 5}},
        {"Erase", {.Start = 1, .End = 2}, valuesOf({4, 5, 6, 7}), FillErase, 0, {4, 0, 0, 7}},
        {"Xchg 0 to 60", {.End = 3, .Low = 0, .High = 60}, valuesOf({0, 5, 0, 0, 0}), FillExchange, 0, {60, 5, 60, 60, 0}},
        {"Revrs", {.Start = 1, .End = 3}, valuesOf({1, 2, 3, 4, 5}), FillReverse, 0, {1, 4, 3, 2, 5}},
        {"Sort", {.Start = 1, .End = 4}, valuesOf({9, 4, 1, 3, 2, 0}), FillSort, 0, {9, 1, 2, 3, 4, 0}},
        {"Trim keeps values below Low", {.End = 4, .Low = 50}, valuesOf({10, 80, 20, 90, 30, 99}), FillTrim, 0,
         {10, 20, 30, 0, 0, 99}},
        {"Zap 0 closes up all 128", {.Start = 5, .End = 5}, valuesOf({0, 3, 0, 4}, 0), FillZap, 0, {3, 4, 0, 0}},
        {"Zap 5", {.Low = 5}, valuesOf({5, 1, 5, 2}), FillZap, 0, {1, 2, 0, 0}},
        {"Dups keeps first of each", {.Start = 9, .End = 9}, valuesOf({3, 1, 3, 2, 1}),
         [](FillValues& v, const FillFields&) { FillRemoveDuplicates(v); }, 0, {3, 1, 2, 0, 0, 0}},
        {"Count steps 1 for Low 0", {.End = 3}, valuesOf({5}), FillCount, 0, {5, 6, 7, 8}},
        {"Count turns before Scale and 0", {.End = 14, .Low = 10}, valuesOf({120}), FillCount, 0,
         {120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10, 20}},
        {"Count with a step past half of Scale", {.End = 3, .Low = 100}, valuesOf({50}), FillCount, 0, {50, 150, 50, 150}},
        {"PatAdd", {.End = 3, .Low = 12}, valuesOf({60, 62, 64, 65}), FillPatternAdd, 0,
         {60, 62, 64, 65, 72, 74, 76, 77, 84, 86, 88, 89}},
        {"PatAdd with Low at Scale adds End + 1", {.End = 3, .Low = 127}, valuesOf({60, 62, 64, 65}), FillPatternAdd, 0,
         {60, 62, 64, 65, 64, 66, 68, 69, 68, 70, 72, 73}},
        {"PatAdd with End 0 does nothing", {.End = 0, .Low = 12}, valuesOf({60, 1}), FillPatternAdd, 0, {60, 1}},
        {"Make 60..72 Major", {.End = 13, .Low = 60, .High = 72},
         valuesOf({}),
         [&](FillValues& v, const FillFields& f) { FillMakeScale(v, f, kMajor, random); }, 0,
         {60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62}},
        {"Norm scales the largest to High", {.End = 3, .Low = 0, .High = 127}, valuesOf({64, 32, 1, 0}), FillNormalize, 0,
         {127, 64, 2, 0}},
        {"Norm with High below Low gives Low", {.End = 1, .Low = 20, .High = 10}, valuesOf({64, 3}), FillNormalize, 0,
         {20, 20}},
        {"Norm with High equal to Low does nothing", {.End = 1, .Low = 9, .High = 9}, valuesOf({64, 3}), FillNormalize, 0,
         {64, 3}},
        {"Norm of zeros does nothing", {.End = 1, .Low = 9, .High = 90}, valuesOf({0, 0}), FillNormalize, 0, {0, 0}},
        {"Smooth a peak", {}, valuesOf({0, 0, 0, 0, 127}), FillSmooth, 0, {0, 1, 5, 19, 76, 19, 5, 1, 0}},
        {"Smooth wraps around the ring", {}, valuesOf({127}), FillSmooth, 123, {0, 0, 1, 5, 19}},
        {"HSort by class order", {.End = 3}, valuesOf({62, 60, 67, 72}),
         [](FillValues& v, const FillFields& f) { HarmonicSort(v, f, {0, 7, 2, 255, 1, 1, 1, 1, 1, 1, 1, 1}); }, 0,
         {60, 72, 67, 62}},
        {"HSort leaves unnamed classes in order", {.End = 4}, valuesOf({62, 61, 60, 63, 72}),
         [](FillValues& v, const FillFields& f) { HarmonicSort(v, f, {0, 255}); }, 0, {60, 72, 62, 61, 63}},
        {"HSort takes a class named twice twice", {.End = 3}, valuesOf({62, 60, 67, 72}),
         [](FillValues& v, const FillFields& f) { HarmonicSort(v, f, {0, 0, 255}); }, 0, {60, 72, 60, 72}},
        {"HSort needs three positions", {.End = 1}, valuesOf({62, 60}),
         [](FillValues& v, const FillFields& f) { HarmonicSort(v, f, {0, 255}); }, 0, {62, 60}},
        {"Paste from copy entry 0", {.Start = 10, .End = 12}, valuesOf({}),
         [](FillValues& v, const FillFields& f) { FillPaste(v, f, SineFillTable()); }, 9, {0, 0, 3, 6, 0}},
        {"Start above End changes nothing", {.Start = 3, .End = 2, .Low = 9}, valuesOf({1, 2, 3, 4, 5}), FillAddLow, 0,
         {1, 2, 3, 4, 5}},
    };
    // Each case works on its own copy, so the shared table values stay as written.
    for (const auto& c : cases) {
        FillValues v = c.before;
        c.op(v, c.f);
        EXPECT_EQ(slice(v, c.at, static_cast<int>(c.after.size())), c.after) << c.name;
    }
}

// Block k, at positions 4k..4k+3, gets k × 12 added. Where 60 plus that increment passes 127, the
// increment itself is written. Where even the increment passes 127, the value is 127.
TEST(FillOps, PatAddRepeatsTheBlockToTheLastPositionAndFallsBackToTheIncrementPast127) {
    FillValues v = valuesOf({60, 62, 64, 65});
    FillPatternAdd(v, {.End = 3, .Low = 12});
    EXPECT_EQ(slice(v, 12, 4), (std::vector<int>{96, 98, 100, 101}));
    EXPECT_EQ(slice(v, 20, 4), (std::vector<int>{120, 122, 124, 125}));
    EXPECT_EQ(slice(v, 24, 4), (std::vector<int>{72, 72, 72, 72}));  // 60 + 72 > 127: the increment
    EXPECT_EQ(slice(v, 124, 4), (std::vector<int>{127, 127, 127, 127}));  // past 127 even as an increment
}

// With Low 0 and High 1 the major scale holds only 0, so Make writes position Start and stops,
// leaving 9 elsewhere. With Low and High both 60, it walks down the major notes 59, 57, 55, 53.
TEST(FillOps, MakeEndsWhenTheRangeHoldsOneNoteOnly) {
    LowestRandom random;
    FillValues v = valuesOf({}, 9);
    FillMakeScale(v, {.Start = 2, .End = 10, .Low = 0, .High = 1}, kMajor, random);
    EXPECT_EQ(slice(v, 0, 4), (std::vector<int>{9, 9, 0, 9}));

    v = valuesOf({}, 9);
    FillMakeScale(v, {.End = 4, .Low = 60, .High = 60}, kMajor, random);  // turns down at once
    EXPECT_EQ(slice(v, 0, 5), (std::vector<int>{60, 59, 57, 55, 53}));
}

// The real source makes the order unpredictable. The range 10..89 must be a permutation of itself
// with the rest untouched, at least one of 20 rounds must move something, and a one-position range
// stays put.
TEST(FillOps, ScatterPermutesTheRangeAndLeavesTheRestAlone) {
    const auto random = makeFillRandomSource();
    FillValues before;
    for (int i = 0; i < kFillValues; ++i) before[i] = static_cast<std::uint8_t>(i);
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        FillValues v = before;
        FillScatter(v, {.Start = 10, .End = 89}, *random);
        EXPECT_TRUE(std::is_permutation(v.begin() + 10, v.begin() + 90, before.begin() + 10));
        EXPECT_TRUE(std::equal(v.begin(), v.begin() + 10, before.begin()));
        EXPECT_TRUE(std::equal(v.begin() + 90, v.end(), before.begin() + 90));
        moved = moved || v != before;
    }
    EXPECT_TRUE(moved);

    FillValues one = before;
    FillScatter(one, {.Start = 5, .End = 5}, *random);
    EXPECT_EQ(one, before);
}

// Each position in Start..End draws once from Low..High, so two positions ask twice for (20, 90).
TEST(FillOps, RandomDrawsFromLowToHigh) {
    LowestRandom random;
    FillValues v{};
    FillRandom(v, {.Start = 0, .End = 1, .Low = 20, .High = 90}, random);
    EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{20, 90}, {20, 90}}));
    EXPECT_EQ(v[1], 20);
}

// Steps are drawn from -Low..Low, with 4 used when Low is 0. Below the band only upward steps are
// drawn, and above it or on its bottom edge only downward ones. From 17 the lowest draw -4 gives
// 13, which is below the band, so every later draw is 0.
TEST(FillOps, RandomWalkStepsByLowAndLeansBackIntoItsBand) {
    LowestRandom random;  // always the lowest step: the walk goes down as far as its band lets it
    FillValues v = valuesOf({17});
    RandomWalk(v, {.End = 4, .Low = 0}, random);  // Scale 127: the band is 15..105
    EXPECT_EQ(slice(v, 0, 5), (std::vector<int>{13, 13, 13, 13, 13}));
    EXPECT_EQ(random.asked[0], std::make_pair(-4, 4));  // 17: inside the band
    EXPECT_EQ(random.asked[1], std::make_pair(0, 4));   // 13: below it, steps up only

    random.asked.clear();
    v = valuesOf({15, 0, 0});
    RandomWalk(v, {.End = 0, .Low = 3}, random);
    EXPECT_EQ(random.asked[0], std::make_pair(-3, 0));  // on the band's bottom it steps down
    random.asked.clear();
    v = valuesOf({110});
    RandomWalk(v, {.End = 0}, random);
    EXPECT_EQ(random.asked[0], std::make_pair(-4, 0));  // above the band: down only
}

// Each row lists what 60..71 become; options 4, 6 and 7 send classes 10 and 11 to 60, in the same
// octave, not up to 72.
TEST(FillScales, QuantizeMapsEachClassWithinItsOctaveAndJitterStaysIn0To127) {
    LowestRandom random;
    const struct {
        int option;
        std::vector<int> classes;  // what 60..71 become
    } cases[] = {
        {0, {60, 60, 62, 64, 64, 65, 67, 67, 67, 69, 69, 71}},
        {1, {60, 60, 62, 63, 63, 65, 67, 67, 67, 69, 69, 71}},
        {2, {61, 61, 63, 63, 63, 66, 66, 68, 68, 70, 70, 70}},
        {3, {60, 60, 62, 64, 64, 65, 67, 67, 69, 69, 69, 71}},
        {4, {60, 60, 60, 60, 60, 67, 67, 67, 67, 67, 60, 60}},
        {6, {60, 60, 60, 63, 63, 63, 67, 67, 67, 67, 60, 60}},
        {7, {60, 60, 60, 64, 64, 64, 67, 67, 67, 67, 60, 60}},
        {8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (int v = 60; v < 72; ++v) got.push_back(QuantizeValue(static_cast<std::uint8_t>(v), c.option, random));
        EXPECT_EQ(got, c.classes) << "option " << c.option;
    }
    // The pentatonic note above 127 is out of range: the buffer gets the scale's highest note instead.
    EXPECT_EQ(QuantizeValue(127, 2, random), 126);
    // FillQuantize applies the same limit in the buffer, so 127 and 125 both become 126.
    FillValues top = valuesOf({127, 125});
    FillQuantize(top, {.End = 1}, 2, random);
    EXPECT_EQ(slice(top, 0, 2), (std::vector<int>{126, 126}));

    FillValues v = valuesOf({0, 1, 127});
    FillQuantize(v, {.End = 2}, kJitter, random);  // the lowest draw: -2
    EXPECT_EQ(slice(v, 0, 3), (std::vector<int>{0, 0, 125}));
}

// Four positions fix the shape: 0 at the start, the peak 127 in the middle and a small value at
// the end.
TEST(FillOps, TheCopyBufferStartsAsAHalfSine) {
    const FillValues sine = SineFillTable();
    EXPECT_EQ(sine[0], 0);
    EXPECT_EQ(sine[64], 127);
    EXPECT_EQ(sine[127], 3);
    EXPECT_EQ(sine[32], 89);
}

}  // namespace
}  // namespace veltmark
