/*
 * Tests the slider panel's geometry: how tall a value's bar is against the limit, which stage and
 * value a point on the panel reads as, and how wide each member's panel is.
 */
#include <gtest/gtest.h>

#include "modules/sliders/Slide.h"
#include "modules/sliders/SlideGeometry.h"

namespace veltmark {
namespace {

using namespace slide_geometry;

TEST(SlideGeometry, BarsAreScaledToTheLimitAndCappedAtAFullBar) {
    struct Case {
        int limit, value, height;
    };
    // A full bar is 64 high: 9 of a 36 limit gives 16, values past the limit stay at 64, and 1 of
    // 127 still shows 1.
    const Case cases[] = {{36, 9, 16}, {36, 18, 32}, {36, 36, 64}, {36, 127, 64}, {127, 1, 1},
                          {127, 127, 64}, {1, 1, 64}, {64, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(barHeight(c.value, c.limit), c.height) << c.limit << " " << c.value;
}

// The single-precision scale decides the top rows: with 36 row 14 gives 35 and row 13 36, with 127 row 14
// already 127 and the rows above more, which the caller limits.
TEST(SlideGeometry, HitTestReadsStageAndValueUnlimitedInsideTheDrawingAreaOnly) {
    struct Case {
        int stages, pitch, limit;
        double x, y;
        int stage, value;  // stage -1: outside
    };
    // The cases pin the edges: with 8 stages of pitch 10, x 86 to 164 is inside and 85 or 165
    // misses; y 78 reads 0, and 79 or 11 miss. With 128 stages of pitch 5, x 89 is still stage 0
    // and 90 is stage 1.
    const Case cases[] = {
        {8, 10, 36, 86, 78, 0, 0},      {8, 10, 36, 85, 50, -1, 0},     {8, 10, 36, 164, 12, 7, 37},
        {8, 10, 36, 165, 50, -1, 0},    {8, 10, 36, 100, 79, -1, 0},    {8, 10, 36, 100, 11, -1, 0},
        {8, 10, 127, 86, 78, 0, 0},     {8, 10, 127, 86, 77, 0, 1},     {8, 10, 127, 86, 14, 0, 127},
        {8, 10, 127, 86, 13, 0, 128},   {8, 10, 127, 86, 12, 0, 130},   {8, 10, 36, 86, 14, 0, 35},
        {8, 10, 36, 86, 13, 0, 36},     {8, 10, 64, 86, 40, 0, 38},     {8, 10, 64, 86, 14, 0, 64},
        {128, 5, 36, 86, 50, 0, 15},    {128, 5, 36, 89, 50, 0, 15},    {128, 5, 36, 90, 50, 1, 15},
        {128, 5, 36, 724, 12, 127, 37}, {128, 5, 36, 725, 50, -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Hit> hit = HitTest(c.x, c.y, c.stages, c.pitch, c.limit);
        SCOPED_TRACE(testing::Message() << c.stages << " at " << c.x << "," << c.y << " limit " << c.limit);
        ASSERT_EQ(hit.has_value(), c.stage >= 0);
        // A miss has no stage or value to compare, so only its absence is checked.
        if (!hit) continue;
        EXPECT_EQ(hit->stage, c.stage);
        EXPECT_EQ(hit->value, c.value);
    }
}

TEST(SlideGeometry, EveryMembersLastColumnEndsAtItsPanelsRightEdge) {
    // Expected widths, one for each entry of kSlideMembers in its order.
    const int widths[] = {125, 165, 205, 245, 325, 405, 469, 533, 725};
    int i = 0;
    for (const SlideMember& m : kSlideMembers) {
        EXPECT_EQ(width(m.size, m.pitch), widths[i]) << m.size;
        // The rightmost pixel, near the top, must still hit the member's last stage.
        const std::optional<Hit> last = HitTest(width(m.size, m.pitch) - 1, 12, m.size, m.pitch, 36);
        ASSERT_TRUE(last) << m.size;
        EXPECT_EQ(last->stage, m.size - 1);
        ++i;
    }
}

}  // namespace
}  // namespace veltmark
