/*
 * Runs the point generators of FractalMaps and FractalWalks on their own. Each is started by
 * initialise with a SeedRow over the engine's random table and then asked for points. Points map
 * into a 128 by 128 frame and carry two flags: sound while the state is still a number, and yields
 * at the end of a batch. The cases cover the coordinate mapping, where each figure starts, what a
 * seed fixes, the scan orders of the walks, and the bounds the maps keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "modules/fractals/FractalMaps.h"
#include "modules/fractals/FractalWalks.h"

namespace veltmark {
namespace {

using Points = std::vector<std::pair<int, int>>;

struct FractalGeneratorsTest : ::testing::Test {
    // The random table must be built before any SeedRow reads it.
    FractalGeneratorsTest() { engine.ranFunTable.InitFunctionTables(); }

    Engine engine;
    // Declared after engine, so the reference binds to the engine's own table once it exists.
    const std::vector<float>& table = engine.ranFunTable.RandomTable;

    SeedRow seed(int s) const { return SeedRow{s, table}; }
    // The first n points after a start with seed s.
    static Points walk(FractalGenerator& g, const SeedRow& s, int n) {
        // initialise starts each walk, but any state it does not reset carries over between walks
        // of the same generator.
        g.initialise(s);
        Points out;
        for (int i = 0; i < n; ++i) {
            const FractalPoint p = g.point(s);
            out.emplace_back(p.x, p.y);
        }
        return out;
    }
};

TEST_F(FractalGeneratorsTest, MapWrapsAndReflectsAndMarksWhatIsNoNumber) {
    // 130 wraps to 2 and -5.3 reflects to 5. 127.5 rounds to even 128, which wraps to 0, while
    // 126.5 rounds to 126. 2147483647 is 127 modulo 128.
    const struct {
        double v;
        int mapped;
    } cases[] = {{130, 2}, {-5.3, 5}, {-130, 2}, {127.5, 0}, {126.5, 126}, {0.5, 0}, {-0.5, 0}, {2147483647.0, 127}};
    for (const auto& c : cases) {
        FractalPoint p;
        EXPECT_EQ(mapCoordinate(c.v, p), c.mapped) << c.v;
        EXPECT_TRUE(p.sound) << c.v;
    }
    // Each of these lies outside the 32-bit integer range, NaN and infinity included, and maps to
    // 0 with sound cleared.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -3e9, 2147483648.0}) {
        FractalPoint p;
        EXPECT_EQ(mapCoordinate(bad, p), 0) << bad;
        EXPECT_FALSE(p.sound) << bad;
    }
}

TEST_F(FractalGeneratorsTest, TheMapsStartWhereTheirFiguresBegin) {
    MiraGenerator mira;
    MartinGenerator martin;
    IkedaGenerator ikeda;
    JuliaGenerator julia;
    for (int s : {0, 77}) {
        // Only Mira's X is fixed here; the other three begin at the same point for both seeds.
        EXPECT_EQ(walk(mira, seed(s), 1)[0].first, 58) << s;
        EXPECT_EQ(walk(martin, seed(s), 1)[0], std::make_pair(48, 48)) << s;
        EXPECT_EQ(walk(ikeda, seed(s), 1)[0], std::make_pair(47, 57)) << s;
        EXPECT_EQ(walk(julia, seed(s), 1)[0], std::make_pair(76, 60)) << s;
    }
}

// Every figure depends on its seed alone, except where a table counter runs on across starts.
TEST_F(FractalGeneratorsTest, ASeedRedrawsItsFigureAndTheCountersRunOn) {
    MiraGenerator a, b;
    EXPECT_EQ(walk(a, seed(9), 300), walk(b, seed(9), 300));
    EXPECT_NE(walk(a, seed(9), 300), walk(b, seed(10), 300));
    JuliaGenerator julia;
    const Points first = walk(julia, seed(3), 200);
    // The same generator and seed draw a different figure the second time, since the table
    // position for Julia's choices is not reset by initialise.
    EXPECT_NE(walk(julia, seed(3), 200), first) << "the root choices go on through the table";
}

TEST_F(FractalGeneratorsTest, RastersScanRowsAndColumns) {
    RasterGenerator raster;
    // Seed 127 makes the raster run down the left column, with every point ending a batch.
    raster.initialise(seed(127));
    for (int row = 0; row < 3; ++row) {
        const FractalPoint p = raster.point(seed(127));
        EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(0, row)) << "Seed 127: the left column downwards";
        EXPECT_TRUE(p.yields);
    }
    const Points rows = walk(raster, seed(0), 129);
    // Seed 0 scans row 0 left to right, then row 1.
    EXPECT_EQ(rows[127], std::make_pair(127, 0));
    EXPECT_EQ(rows[128], std::make_pair(0, 1));

    HRasterGenerator h;
    const Points fromRow5 = walk(h, seed(5), 123 * 128 + 1);
    EXPECT_EQ(fromRow5.front(), std::make_pair(0, 5));
    // Row 5 plus 122 more rows ends at row 127, after 123 x 128 points.
    EXPECT_EQ(fromRow5[122 * 128 + 127], std::make_pair(127, 127));
    EXPECT_EQ(fromRow5.back(), std::make_pair(0, 0)) << "past row 127 the scan goes on at row 0";

    VRasterGenerator v;
    // The vertical raster goes down column 0 first, then column 1.
    const Points columns = walk(v, seed(0), 129);
    EXPECT_EQ(columns[1], std::make_pair(0, 1));
    EXPECT_EQ(columns[128], std::make_pair(1, 0));
}

TEST_F(FractalGeneratorsTest, RecursiveWalksTheZCurveFromItsSeed) {
    RecursiveGenerator r;
    EXPECT_EQ(walk(r, seed(0), 5), (Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}}));
    // Seed 127 starts from the opposite corner and steps left.
    EXPECT_EQ(walk(r, seed(127), 2), (Points{{127, 127}, {126, 127}}));
    r.initialise(seed(1));
    // Only the 128th point of a start yields.
    for (int i = 1; i < 128; ++i) EXPECT_FALSE(r.point(seed(1)).yields);
    EXPECT_TRUE(r.point(seed(1)).yields) << "a batch is 128 points of the walk";
    std::vector<bool> seen(16384);
    // 16384 points mark all 16384 pixels, so none is visited twice.
    for (auto [x, y] : walk(r, seed(0), 16384)) seen[y * 128 + x] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 16384) << "every pixel once";
}

TEST_F(FractalGeneratorsTest, DitherStepsByOneToSeedPlusTwo) {
    DitherGenerator d;
    for (int s : {0, 127}) {
        const Points points = walk(d, seed(s), 400);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Only consecutive points on the same row are compared.
            if (points[i].second != points[i - 1].second) continue;
            const int step = points[i].first - points[i - 1].first;
            EXPECT_TRUE(step >= 1 && step <= s + 2) << s << ": " << step;
        }
    }
}

TEST_F(FractalGeneratorsTest, LorenzViewsBySeedAndKeepsYAndZAcrossStarts) {
    LorenzGenerator lorenz;
    for (int s : {0, 1, 2, 3, 4, 5, 126}) {
        lorenz.initialise(seed(s));
        // The view cycles with the seed: 0, 1, 2, then 0 again at 3, and 126 % 3 = 0.
        EXPECT_EQ(lorenz.V, s % 3) << s;
    }
    walk(lorenz, seed(0), 500);
    const float y = lorenz.y, z = lorenz.z;
    // A new start puts x back to 0.1 but keeps y and z from the 500 points before.
    lorenz.initialise(seed(0));
    EXPECT_EQ(lorenz.x, 0.1f);
    EXPECT_EQ(lorenz.y, y);
    EXPECT_EQ(lorenz.z, z);
    int yields = 0;
    // Counting restarts with initialise, so 256 points give two yields despite the 500 before.
    for (int i = 0; i < 256; ++i) yields += lorenz.point(seed(0)).yields ? 1 : 0;
    EXPECT_EQ(yields, 2) << "a batch is 128 points since the start";
}

TEST_F(FractalGeneratorsTest, HopalongFoldsToWholeNumbersWithinTheBound) {
    HopalongGenerator hop;
    for (int s : {0, 40, 127}) {
        hop.initialise(seed(s));
        for (int i = 0; i < 2000; ++i) {
            hop.point(seed(s));
            ASSERT_LE(std::fabs(hop.x), 6.4f) << s;
            ASSERT_LE(std::fabs(hop.y), 6.4f) << s;
        }
    }
    hop.initialise(seed(0));
    // A large y forces the fold, after which x must be a whole number smaller than 6 in size, and
    // at most 5.
    hop.x = 0;
    hop.y = 100;
    hop.point(seed(0));
    EXPECT_EQ(hop.x, std::fmod(std::round(hop.x), 6.0)) << "a folded value is whole";
    EXPECT_LE(std::fabs(hop.x), 5);
}

TEST_F(FractalGeneratorsTest, ChebychevMovesItsPointsInTurnOfAPolynomialDegree) {
    // Tn(2, 0.5) is 2 x 0.25 - 1 = -0.5, and the higher degrees are checked against cos(n acos x).
    EXPECT_FLOAT_EQ(ChebychevGenerator::Tn(1, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ChebychevGenerator::Tn(2, 0.5f), -0.5f);
    for (int n : {3, 4, 7, 11}) EXPECT_NEAR(ChebychevGenerator::Tn(n, 0.3f), std::cos(n * std::acos(0.3)), 1e-5) << n;
    ChebychevGenerator c;
    for (int s = 0; s < 128; ++s) {
        c.initialise(seed(s));
        ASSERT_TRUE(c.N >= 1 && c.N <= 25 && c.d >= 1 && c.d <= 11) << s;
        for (int i = 1; i <= c.N + 1; ++i) {
            c.point(seed(s));
            ASSERT_EQ(c.i, (i - 1) % c.N + 1);
        }
    }
}

// The maps stay in the frame whatever they do; a state that is no longer a number says so.
TEST_F(FractalGeneratorsTest, EveryMapStaysInTheFrameOrReportsItsStateUnsound) {
    MiraGenerator mira;
    MartinGenerator martin;
    PickoverGenerator pickover;
    HopalongGenerator hopalong;
    IkedaGenerator ikeda;
    IvanovGenerator ivanov;
    JuliaGenerator julia;
    ChebychevGenerator chebychev;
    LorenzGenerator lorenz;
    // Each generator runs 3000 points from three seeds; points must stay in the frame until the
    // first unsound one ends the run.
    for (FractalGenerator* g : std::initializer_list<FractalGenerator*>{&mira, &martin, &pickover, &hopalong, &ikeda,
                                                                       &ivanov, &julia, &chebychev, &lorenz}) {
        for (int s : {0, 64, 127}) {
            g->initialise(seed(s));
            for (int i = 0; i < 3000; ++i) {
                const FractalPoint p = g->point(seed(s));
                if (!p.sound) break;
                ASSERT_TRUE(p.x >= 0 && p.x < 128 && p.y >= 0 && p.y < 128);
            }
        }
    }
    mira.initialise(seed(0));
    // A NaN in x must show in the next point as unsound.
    mira.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(mira.point(seed(0)).sound);
}

}  // namespace
}  // namespace veltmark
