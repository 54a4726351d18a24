/*
 * Drives the Fractal module type and its reader FracOut through the fixture's helpers, which feed
 * input values and read back outputs. Fractal runs a chosen figure one point per rising clock, or
 * on every update in turbo. It outputs the point's X scaled and offset modulo 128, plots the point
 * into Frame and publishes X and Y through FractalPoints. Mouse presses either clear the frame or
 * start a free run, and the end of a free run copies the frame to the image clipboard. FracOut
 * reads the published coordinates by source index.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/BasicMath.h"
#include "modules/fractals/FractalsFixture.h"

namespace veltmark {
namespace {

using test::kHeld;

// Figure index of the row-by-row raster.
constexpr int kRaster = 10;

struct FractalTypesTest : test::FractalsFixture {
    // A Fractal scanning rows from the top left corner, one pixel per point: X counts 0, 1, 2, ...
    FractalInstance& raster() {
        FractalInstance& f = make<Fractal>(TypeId::Fractal);
        f.chooseFigure(kRaster);
        return f;
    }
    static int lit(const Raster128& frame) {
        return static_cast<int>(std::count_if(frame.Pixels.begin(), frame.Pixels.end(), [](std::int32_t p) { return p != 0; }));
    }
};

TEST_F(FractalTypesTest, ANewFractalOutputsTheXOfItsFirstPointAtItsFirstClock) {
    FractalInstance& f = make<Fractal>(TypeId::Fractal);
    EXPECT_EQ(step(f, {127}), 0) << "the clock must be 0 once first";
    EXPECT_EQ(clock(f), 58) << "Mira's first X, Scale on " "On (127)";
    EXPECT_EQ(points.FractalX[f.mID], 58);
    // The first point is plotted in cyan at the published X and Y.
    EXPECT_EQ(f.Frame.pixel(58, static_cast<int>(points.FractalY[f.mID])), Raster128::kCyan);
}

TEST_F(FractalTypesTest, AHeldClockStepsOnceAndTurboStepsOnEveryUpdate) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 10});
    // Raster X runs 0, 1, 2, and Offset 10 is added.
    EXPECT_EQ(clocks(f, 3), (std::vector<int>{10, 11, 12}));
    // A clock that stays high does not step again.
    EXPECT_EQ(step(f, {127}), 12);
    f.setTurbo(true);
    EXPECT_EQ(step(f, {127}), 13);
    EXPECT_EQ(step(f, {0}), 14);
    EXPECT_EQ(step(f, {0}), 15);
}

TEST_F(FractalTypesTest, TheOutputIsTheScaledXPlusOffsetModulo128) {
    // Scale 127 leaves X as it is, as the 100th clock's 99 shows. Six clocks give X = 5, and 5 +
    // 127 = 132 wraps to 4. Scale 0 leaves only the Offset.
    const struct {
        int scale, offset, clocks, out;
    } cases[] = {{127, 127, 6, 4}, {0, 77, 6, 77}, {64, 0, 101, 50}, {127, 0, 100, 99}};
    for (const auto& c : cases) {
        FractalInstance& f = raster();
        setAll(f, {0, 0, 0, c.scale, c.offset});
        EXPECT_EQ(clocks(f, c.clocks).back(), c.out) << c.scale << " " << c.offset;
    }
}

TEST_F(FractalTypesTest, ResetHoldsZeroThenStartsAfreshOnAClearedFrame) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 0});
    clocks(f, 5);
    EXPECT_EQ(lit(f.Frame), 5);
    // Raising Reset, the third input, outputs 0 at once and sets the published X to 0, but leaves
    // the frame as drawn.
    EXPECT_EQ(step(f, {127, kHeld, 127}), 0);
    EXPECT_EQ(points.FractalX[f.mID], 0);
    EXPECT_EQ(step(f, {0}), 0);
    EXPECT_EQ(step(f, {127}), 0) << "no step while Reset holds";
    EXPECT_EQ(lit(f.Frame), 5);
    // Releasing Reset lets the next clock edge start the figure afresh.
    EXPECT_EQ(step(f, {0, kHeld, 0}), 0);
    EXPECT_EQ(step(f, {127}), 0) << "the first point again";
    EXPECT_EQ(step(f, {0}), 0);
    EXPECT_EQ(step(f, {127}), 1);
    EXPECT_EQ(lit(f.Frame), 2) << "the frame was cleared at the fresh start";
}

TEST_F(FractalTypesTest, TheBusIsWrittenOnlyWhenTheOutputChanges) {
    FractalInstance& f = raster();
    setAll(f, {0, 127, 0, 127, 0});  // Seed 127: every point is X = 0
    clock(f);
    // With every point at X = 0 the output never changes, so the 90 written over the bus survives
    // the next clock.
    lists.ValueBus[f.busAddress()] = 90;
    EXPECT_EQ(clock(f), 90);
}

TEST_F(FractalTypesTest, ARightClickClearsTheFrameAndLeavesTheFigure) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 0});
    clocks(f, 3);
    // A right press and its release clear the frame; the next clock carries on at X = 3 and lights
    // one pixel.
    f.otherPressed();
    f.buttonReleased();
    EXPECT_EQ(lit(f.Frame), 0);
    EXPECT_EQ(clock(f), 3);
    EXPECT_EQ(lit(f.Frame), 1);
}

TEST_F(FractalTypesTest, TheFreeRunDrawsABatchPerUpdateInCyclingColoursUntilTheRelease) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 0});
    clocks(f, 3);
    f.leftPressed();
    // The first update after the press starts afresh and draws one batch, a full row of 128
    // points.
    step(f, {kHeld});
    EXPECT_EQ(lit(f.Frame), 128) << "started afresh, one row, drawn with the cyan XOR pen";
    EXPECT_EQ(f.Frame.pixel(127, 0), Raster128::kCyan);
    EXPECT_EQ(f.DrawingColour, (HlsColor{2, 121, 160}));
    EXPECT_EQ(f.Frame.Pen, Raster128::PenMode::Copy);
    // The next batch uses the colour set after the first, and hue then advances by 2 and lightness
    // by 1.
    step(f, {kHeld});
    EXPECT_EQ(f.Frame.pixel(5, 1), Colorx::HlsToRgb({2, 121, 160}));
    EXPECT_EQ(f.DrawingColour, (HlsColor{4, 122, 160}));

    f.leftReleased();
    f.buttonReleased();
    // The release copies the frame into the clipboard as 15-bit colours: row 0 cyan, row 1 the
    // second batch's colour, row 2 empty.
    const ImageClipboard& clip = engine.state<ImageClipboard>();
    EXPECT_TRUE(clip.Full);
    EXPECT_EQ(clip.Pixels[0], RgbTo15(Raster128::kCyan));
    EXPECT_EQ(clip.Pixels[128 + 5], RgbTo15(Colorx::HlsToRgb({2, 121, 160})));
    EXPECT_EQ(clip.Pixels[2 * 128], 0);
    EXPECT_EQ(lit(f.Frame), 0);
    EXPECT_EQ(f.Frame.Pen, Raster128::PenMode::Xor);
    EXPECT_EQ(f.Frame.PenColour, Raster128::kCyan);
    const float x = points.FractalX[f.mID];
    step(f, {kHeld});
    EXPECT_EQ(points.FractalX[f.mID], x) << "the free run stopped at the release";
    EXPECT_EQ(clock(f), 0) << "the release's fresh start";
    EXPECT_EQ(clock(f), 1);
}

TEST_F(FractalTypesTest, AnInstanceThatIsOffRunsNothingButItsReleaseStillCopies) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 0});
    clocks(f, 2);
    // Disabled, the instance ignores both the free run and the clocks, so two pixels and X = 1
    // stay.
    type<Fractal>(TypeId::Fractal).SetEnabled(f.mID, false);
    f.leftPressed();
    clocks(f, 3);
    EXPECT_EQ(lit(f.Frame), 2);
    EXPECT_EQ(points.FractalX[f.mID], 1);
    f.leftReleased();
    EXPECT_TRUE(engine.state<ImageClipboard>().Full);
    // Pixel 1 is the second clocked point, drawn before the instance was disabled.
    EXPECT_EQ(engine.state<ImageClipboard>().Pixels[1], RgbTo15(Raster128::kCyan));
    EXPECT_EQ(lit(f.Frame), 0);
}

TEST_F(FractalTypesTest, AFigureWhoseStateIsNoNumberStartsAgain) {
    FractalInstance& f = make<Fractal>(TypeId::Fractal);
    clock(f);
    // The default figure is driven through its generator as Mira; a NaN and an infinity make the
    // next clock start over at Mira's first X of 58.
    auto& mira = static_cast<MiraGenerator&>(f.generator(0));
    mira.x = std::numeric_limits<float>::quiet_NaN();
    mira.y = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(clock(f), 58);
}

TEST_F(FractalTypesTest, AStoredFigureOutsideTheListRunsMiraAndSavesBackAsItWas) {
    FractalInstance& f = make<Fractal>(TypeId::Fractal);
    f.PatchStore();
    // 200 is beyond the figure list, so Mira runs, yet the stored byte comes back as 200.
    f.rec().Algorithm[0] = 200;
    f.PatchChange();
    EXPECT_EQ(f.figure(), 0);
    EXPECT_EQ(clock(f), 58);
    f.PatchStore();
    EXPECT_EQ(f.rec().Algorithm[0], 200);
}

// A recall that keeps the figure lets it run on; one that changes it starts it afresh.
TEST_F(FractalTypesTest, ARecallStartsTheFigureAfreshOnlyWhenItChanges) {
    FractalInstance& f = raster();
    setAll(f, {0, 0, 0, 127, 0});
    clocks(f, 3);
    f.PatchStore();
    // Recalling the stored figure unchanged lets it run on to X = 3.
    f.PatchChange();
    EXPECT_EQ(clock(f), 3);
    f.rec().Algorithm[0] = 11;
    // A changed figure starts afresh from its first point.
    f.PatchChange();
    EXPECT_EQ(clock(f), 0);
}

// ---- Frac Out ----

TEST_F(FractalTypesTest, FracOutWithoutAFractalListsOneAndGivesItsOffset) {
    FracOutInstance& o = make<FracOut>(TypeId::FracOut);
    // With no Fractal to read, one source is listed and the output is the second input, the
    // Offset.
    EXPECT_EQ(o.sourceCount(), 1);
    EXPECT_EQ(step(o, {127, 33}), 33);
}

TEST_F(FractalTypesTest, FracOutReadsYUntilTickedAndFollowsWithoutAClock) {
    make<Fractal>(TypeId::Fractal);
    FractalInstance& second = raster();
    setAll(second, {0, 0, 0, 127, 0});
    clocks(second, 4);
    FracOutInstance& o = make<FracOut>(TypeId::FracOut);
    EXPECT_EQ(o.sourceCount(), 2);
    // Source 1 is the second Fractal, four clocks in, at X = 3 on row 0.
    o.chooseSource(1);
    EXPECT_FALSE(o.readsX());
    EXPECT_EQ(step(o, {kHeld}), 0) << "the row";
    o.setReadsX(true);
    EXPECT_EQ(step(o, {kHeld}), 3);
    // 3 + 127 = 130 wraps to 2.
    EXPECT_EQ(step(o, {127, 127}), 2) << "modulo 128";
    o.Source = 250;
    points.FractalX[127] = 9;
    EXPECT_EQ(step(o, {127, 0}), 9) << "an index beyond the tables reads the last entry";
}

}  // namespace
}  // namespace veltmark
