/*
 * Checks that the value follows the mouse's angle around the centre of the knob at the given
 * index, with knobs lying kKnobSize apart in a row. Going clockwise from just left of straight
 * down, the value runs 0, then left 31, up 64, right 95, and straight down 127.
 */
#include <gtest/gtest.h>

#include "modules/steps/FillKnob.h"

namespace veltmark {
namespace {

TEST(FillKnob, TheValueGrowsClockwiseAroundTheCentreOfTheKnobUnderTheMouse) {
    const float centreX = 2 * kKnobSize + kKnobSize / 2.0f;  // the third knob
    const float centreY = kKnobSize / 2.0f;
    const struct {
        float dx, dy;
        int value;
    } cases[] = {{-100, 0, 31}, {0, -100, 64}, {100, 0, 95}, {0, 100, 127}, {-2, 100, 0}, {-100, -100, 48}};
    for (const auto& c : cases)
        EXPECT_EQ(KnobValueFromMouse(centreX + c.dx, centreY + c.dy, 2), c.value) << c.dx << "," << c.dy;
}

}  // namespace
}  // namespace veltmark
