/*
 * Exercises FractalDrawing, which renders a 128 by 128 Mandelbrot or dragon into Box over the
 * complex window Plane. It zooms in on a dragged rectangle and back out again. It colours escape
 * counts through a cycling choice of channel orders. It can also take a picture in place of a
 * fractal, and the same cycling recolours that picture's copy.
 */
#include <gtest/gtest.h>

#include "modules/fractals/FractalDrawing.h"

namespace veltmark {
namespace {

constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

TEST(FractalDrawingTest, NewMandelbrotMapsTheBoxToASquareWindow) {
    FractalDrawing d;
    d.newFractal(0, 0);
    EXPECT_DOUBLE_EQ(d.Plane.X1, -2.0);
    EXPECT_DOUBLE_EQ(d.Plane.X2, 1.175);
    EXPECT_DOUBLE_EQ(d.Plane.Y1, -1.596875);
    // Both spans come to 3.175, so the window is square.
    EXPECT_DOUBLE_EQ(d.Plane.Y2, 1.578125);
    EXPECT_FALSE(d.FractalFromFile);
    // Column 64 passes x = -0.4125 + ..., well inside the set near the middle row.
    EXPECT_EQ(d.Box.pixel(64, 64), 0) << "the set itself is black";
    EXPECT_NE(d.Box.pixel(0, 0), 0);
    // The origin does not escape and counts 128, the count colourOf turns black below; (2, 2)
    // escapes after one step.
    EXPECT_EQ(FractalDrawing::mandelbrotCount(0, 0), 128);
    EXPECT_EQ(FractalDrawing::mandelbrotCount(2, 2), 1);
}

TEST(FractalDrawingTest, CountsColourThroughOverlappingMasksInEveryOrder) {
    FractalDrawing d;
    EXPECT_EQ(d.colourOf(9), rgb(32, 64, 32)) << "A 32, B 64, C 32";
    for (d.ColourOrder = 0; d.ColourOrder < FractalDrawing::kOrders; ++d.ColourOrder)
        EXPECT_EQ(d.colourOf(128), 0) << "an inside point is black in order " << d.ColourOrder;
    EXPECT_EQ(FractalDrawing::ordered(5, 1, 2, 3), rgb(3, 1, 2)) << "\"BRB\": C red, A green, B blue";
    EXPECT_EQ(FractalDrawing::ordered(1, 1, 2, 3), rgb(1, 3, 2));
    EXPECT_EQ(FractalDrawing::ordered(3, 1, 2, 3), rgb(2, 3, 1));
}

TEST(FractalDrawingTest, SixColourCyclesComeBackToRgbAndRedrawAFractal) {
    FractalDrawing d;
    d.newFractal(0, 0);
    // The rise of Box.Changes over the six cycles is compared below, one per cycle.
    const std::uint32_t drawn = d.Box.Changes;
    std::vector<std::string> captions;
    for (int i = 0; i < 6; ++i) {
        d.cycleColours();
        captions.push_back(d.orderCaption());
    }
    // The sixth caption is RGB again, so six cycles bring the order back to the one it started
    // from.
    EXPECT_EQ(captions, (std::vector<std::string>{"RBG", "GRB", "GBR", "BGR", "BRB", "RGB"}));
    EXPECT_EQ(d.Box.Changes, drawn + 6) << "each cycle draws the fractal again";
}

TEST(FractalDrawingTest, TheDragonDrawsWithAFreshLambdaAndEscapingPointsBlack) {
    FractalDrawing d;
    // The two numbers pick lambda: 0 gives the real part 1.48 and 0.9999 an imaginary part at the
    // top of 0.85..0.95.
    d.chooseAlgorithm(FractalDrawing::kDragon, 0.0f, 0.9999f);
    EXPECT_FLOAT_EQ(static_cast<float>(d.LambdaR), 1.48f);
    EXPECT_NEAR(d.LambdaI, 0.95, 1e-4);
    EXPECT_GE(d.LambdaI, 0.85);
    EXPECT_LE(d.LambdaI, 0.95);
    EXPECT_DOUBLE_EQ(d.Plane.X1, -0.4);
    EXPECT_EQ(FractalDrawing::dragonShade(3, 3, d.LambdaR, d.LambdaI), 0);
    d.ColourOrder = 2;
    // A redraw in order 2 from new random numbers must light some pixels, but not all 16384.
    d.newFractal(0.5f, 0.5f);
    int lit = 0;
    for (std::int32_t p : d.Box.Pixels) lit += p != 0;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 128 * 128);
}

TEST(FractalDrawingTest, ZoomNarrowsTheWindowBackWidensItAndAFlatRectangleDrawsNothing) {
    FractalDrawing d;
    d.newFractal(0, 0);
    const FractalDrawing::Window home = d.Plane;
    const std::uint32_t drawn = d.Box.Changes;
    // Columns 10 to 10 give no width, so no redraw follows.
    d.draw(10, 10, 10, 50);
    EXPECT_EQ(d.Box.Changes, drawn);
    // 32 of 128 columns give a quarter of the width; the 16 rows are widened to match it.
    d.draw(32, 32, 64, 48);
    EXPECT_NEAR(d.Plane.X2 - d.Plane.X1, (home.X2 - home.X1) / 4, 1e-9);
    EXPECT_NEAR(d.Plane.Y2 - d.Plane.Y1, d.Plane.X2 - d.Plane.X1, 1e-12) << "made square";
    const double width = d.Plane.X2 - d.Plane.X1;
    d.back();
    EXPECT_NEAR(d.Plane.X2 - d.Plane.X1, width * 4 * 127 / 128, 1e-9) << "four times wider, then one pixel step less";
}

TEST(FractalDrawingTest, AfterAPictureColourCyclingRecoloursItsCopy) {
    FractalDrawing d;
    Raster128 picture;
    picture.Pixels[5] = rgb(10, 20, 30);
    d.takePicture(picture);
    EXPECT_TRUE(d.FractalFromFile);
    for (int i = 0; i < 5; ++i) d.cycleColours();
    // Order 5 puts blue in red, red in green and green in blue: 10, 20, 30 becomes 30, 10, 20.
    EXPECT_EQ(d.Box.Pixels[5], rgb(30, 10, 20));
    EXPECT_TRUE(d.FractalFromFile);
    d.cycleColours();
    EXPECT_EQ(d.Box.Pixels, picture.Pixels) << "order 0 is the picture as taken";
    // A new fractal replaces the picture.
    d.newFractal(0, 0);
    EXPECT_FALSE(d.FractalFromFile);
}

}  // namespace
}  // namespace veltmark
