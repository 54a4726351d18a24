#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace veltmark {
namespace {

TEST(Xtras, SnapMovesToTheNearest8PixelLineWithTruncatingDivisions) {
    const std::pair<int, int> cases[] = {
        {0, 0}, {59, 0}, {60, 120}, {1000, 960}, {1035, 1080}, {-100, 0}, {-180, -120}, {-30, 0}, {119, 120},
    };
    for (auto [twips, snapped] : cases) {
        EXPECT_EQ(Xtras::SnapLeftToGrid(twips), snapped) << twips;
        EXPECT_EQ(Xtras::SnapTopToGrid(twips), snapped) << twips;
    }
}

TEST(Xtras, SnapWorksOnPositionsBeyond16Bits) {
    EXPECT_EQ(Xtras::SnapLeftToGrid(40000), 39960);  // 2666 pixels: (2666 + 4) \ 8 = 333
}

TEST(Xtras, WrapKnobValuePutsBothEndsAtTheBottom) {
    const std::pair<int, int> cases[] = {{0, 32}, {95, 127}, {96, 0}, {127, 31}, {-160, 0}, {32767, 31}};
    for (auto [x, wrapped] : cases) EXPECT_EQ(Xtras::WrapKnobValue(static_cast<std::int16_t>(x)), wrapped) << x;
}

// Presses on a 345-twip cell: the four edge middles and two points in the lower half. Straight right is
// 63.4999993 before rounding only when the final product of the two floats is kept exact.
TEST(Xtras, KnobValueFromMouseReadsTheDialInSinglePrecision) {
    struct Case {
        float x, y;
        int value;
    };
    const Case cases[] = {
        {345, 172.5f, 95}, {172.5f, 0, 64}, {0, 172.5f, 31}, {172.5f, 345, 127}, {100, 272.5f, 12}, {272.5f, 272.5f, 111},
    };
    for (const Case& c : cases) {
        Xtras::KnobCell cell;
        EXPECT_EQ(Xtras::KnobValueFromMouseRow0(cell, c.x, c.y), c.value) << c.x << ", " << c.y;
    }
}

TEST(Xtras, KnobCellsOfOtherColumnsAndRowsReadTheSameDial) {
    Xtras::KnobCell cell;
    cell.KnobCol = 2;
    cell.KnobRow = 1;
    EXPECT_EQ(Xtras::KnobValueFromMouse(cell, 2 * 345 + 345, 345 + 172.5f), 95);
    EXPECT_EQ(cell.KnobCentreX, 172.5f);
    cell.KnobRow = 3;
    EXPECT_EQ(Xtras::KnobValueFromMouseRow0(cell, 2 * 345 + 172.5f, 0), 64);
    EXPECT_EQ(cell.KnobRow, 0);
}

TEST(Xtras, DragKeepsTheCentreThePressFixed) {
    Xtras::KnobCell cell;
    EXPECT_EQ(Xtras::KnobValueFromDrag(cell, 100, 0), 95);  // before any press the centre is the corner
    Xtras::KnobValueFromMouseRow0(cell, 0, 0);
    // Far outside the cell the direction from its centre still counts.
    EXPECT_EQ(Xtras::KnobValueFromDrag(cell, 5000, 172.5f), 95);
    EXPECT_EQ(Xtras::KnobValueFromDrag(cell, 172.5f, -3000), 64);
}

struct EdgePageTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    EdgePageTest() {
        lists.EdgePages = {8, 9, 10, 11};
        lists.EdgeRight = 9000;
        lists.EdgeBottom = 6000;
    }
    std::optional<std::int16_t> flip(int left, int top) { return Xtras::EdgePageFor(lists, left, top, 1290, 795); }
};

TEST_F(EdgePageTest, LeftIsTestedBeforeTopAndEdgesCountWhenReached) {
    EXPECT_EQ(flip(-30, -30), 11);
    EXPECT_EQ(flip(0, -1), 8);
    EXPECT_EQ(flip(9000 - 1290, 100), 9);
    EXPECT_EQ(flip(9000 - 1290 - 1, 6000 - 795), 10);
    EXPECT_EQ(flip(9000 - 1290, -5), 8);
    EXPECT_EQ(flip(100, 100), std::nullopt);
    EXPECT_EQ(flip(0, 0), std::nullopt);
}

}  // namespace
}  // namespace veltmark
