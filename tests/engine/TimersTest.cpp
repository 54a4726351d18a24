/*
 * Pins Timers helpers by table: gate lengths from a duration code and a percent, note names by
 * pitch class, and the ordering of the duration menu.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace veltmark {
namespace {

TEST(TimersTest, DurationPercentGivesTheGateLengthInTicks) {
    Timers t;
    // The table includes zero and negative percentages and a negative code, all of which give a
    // gate of 0.
    struct Case {
        int code, percent, gate;
    } cases[] = {
        {24, 50, 11}, {24, 100, 22}, {24, 1, 0},  {24, 0, 0},    {24, 99, 22}, {24, -5, 0},
        {0, 50, 5},   {96, 75, 71},  {109, 50, 1023}, {2, 50, 0}, {110, 50, 0}, {-1, 50, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(t.DurationPercent(c.code, c.percent), c.gate) << c.code << " " << c.percent;
}

TEST(TimersTest, NoteNamesFollowThePitchClassForNegativeNumbersToo) {
    Engine engine;
    const Timers& t = engine.timers;
    struct Case {
        int n;
        const char* name;
    } cases[] = {{0, "Cn"}, {61, "C#"}, {11, "Bn"}, {127, "Gn"}, {-1, "Bn"}, {-12, "Cn"}, {-13, "Bn"}};
    // The name follows n modulo 12 taken non-negative: -1 and -13 both give 11, the class of "Bn",
    // and -12 gives 0.
    for (const Case& c : cases) EXPECT_EQ(t.NoteName(c.n), c.name) << c.n;
}

TEST(TimersTest, TheDurationMenuIsOrderedByLengthWithEveryEntryOnce) {
    Engine engine;
    const Timers& t = engine.timers;
    EXPECT_EQ(t.DurationMenuNames[16], "  Whl");
    EXPECT_EQ(t.DurationMenuCodes[30], 126);
    auto length = [&](int entry) { return t.DurationTicks[t.DurationMenuCodes[entry]]; };
    std::array<bool, kDurationMenuSize - 1> seen{};
    // Marks each entry the order lists and checks that lengths, looked up through each entry's
    // code, never decrease; the final check needs every index below kDurationMenuSize - 1 to have
    // been seen.
    for (std::size_t i = 0; i < t.DurationMenuOrder.size(); ++i) {
        seen[t.DurationMenuOrder[i]] = true;
        if (i > 0) {
            EXPECT_LE(length(t.DurationMenuOrder[i - 1]), length(t.DurationMenuOrder[i])) << i;
        }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
}

}  // namespace
}  // namespace veltmark
