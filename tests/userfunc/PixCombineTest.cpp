// Whole pictures: copy, combine, rotate and the effects, palettes and guides.
#include <fstream>

#include "PixFixture.h"

namespace veltmark::userfunc {
namespace {

struct PixCombine : test::PixFixture {
    // A picture with gradients, edges and a few colours, so that every effect changes something.
    void drawFixture() {
        QImage& p = picture();
        // The ramps assume the default 320 by 240 picture: red runs 0..255 across the 320 columns,
        // green runs 0..255 down the 240 rows, and blue alternates 200 and 30 in 20-pixel squares.
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 239, (x / 20 + y / 20) % 2 ? 200 : 30));
    }
    void writeFile(const std::filesystem::path& path, const std::vector<std::int16_t>& values) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        for (std::int16_t v : values) {
            // Going through uint16 keeps the bit pattern of negative values. Each value is written
            // low byte first.
            const auto u = static_cast<std::uint16_t>(v);
            out.put(static_cast<char>(u & 0xFF)).put(static_cast<char>(u >> 8));
        }
    }
};

TEST_F(PixCombine, CopyTakesTheOtherFramesPictureAndSize) {
    // PixSize(3) makes frame 2 640 by 480, and the dot takes the default pen colour 255.
    eval("PixNumFrames(2), PixActive(2), PixSize(3), PixDot(600, 400)");
    eval("PixCopy(2)");  // onto itself
    EXPECT_EQ(picture().size(), QSize(640, 480));
    EXPECT_EQ(at(600, 400), 255);
    // Frame 1 takes frame 2's size as well as its picture, so PixFrameWidth and PSX follow: (640 -
    // 1) / 127.
    eval("PixActive(1), PixCopy(2)");
    EXPECT_EQ(picture().size(), QSize(640, 480));
    EXPECT_EQ(at(600, 400), 255);
    EXPECT_EQ(eval("PixFrameWidth"), 640);
    EXPECT_DOUBLE_EQ(psx(), 639.0 / 127);
    // Frames 3 and 0 do not exist, so neither copy changes the picture.
    eval("PixCopy(3), PixCopy(0)");
    EXPECT_EQ(picture().size(), QSize(640, 480));
}

TEST_F(PixCombine, CombineCopiesTheWholeSourceByDefault) {
    // The 40 by 30 red source lands at the top left of white frame 1; (40, 29) is just past its
    // right edge and stays white.
    eval("PixNumFrames(2), PixActive(2), PixSize(40, 30), PixFill(255), PixActive(1), PixCombine(2)");
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(39, 29), 255);
    EXPECT_EQ(at(40, 29), 0xFFFFFF);
    // Only a 5 by 5 block is copied, to (100, 100), so (104, 104) is its last pixel and (105, 104)
    // lies outside it.
    eval("PixCombine(2, 800, 100, 100, 5, 5)");
    EXPECT_EQ(at(104, 104), 255);
    EXPECT_EQ(at(105, 104), 0xFFFFFF);
    // Xor with itself clears it.
    eval("PixCombine(1, 806)");
    EXPECT_EQ(at(0, 0), 0);
    // This call only has to return without touching anything.
    eval("PixCombine(5)");  // no such frame
}

TEST_F(PixCombine, RotateAndShearLimitTheirAngles) {
    drawFixture();
    const QImage fixture = picture().copy();
    eval("PixRotate(0), PixShear(0), PixRotate(400)");  // a whole turn
    // Zero angles and a whole turn must leave the fixture pixel for pixel as it was.
    EXPECT_EQ(picture(), fixture);
    eval("PixRotate(90, 255)");
    EXPECT_EQ(at(0, 0), 255);  // the uncovered corner
    eval("PixRotate(90, 0, 1)");
    // With the third argument, the picture takes the rotated bounds, so width and height swap.
    EXPECT_EQ(picture().size(), QSize(240, 320));
}

TEST_F(PixCombine, EffectArgumentsAreLimited) {
    struct Case {
        const char* given;
        const char* same;
    };
    const Case cases[] = {
        {"PixMosaic(1)", "PixMosaic(2)"},       {"PixPosterize(100)", "PixPosterize(64)"},
        {"PixGamma(25)", "PixGamma(20)"},       {"PixEmboss(10)", "PixEmboss(2)"},
        {"PixFilter(40)", "PixFilter(32)"},     {"PixSharpen(5000)", "PixSharpen(1000)"},
        {"PixClobber(-5, 300)", "PixClobber(0, 255)"},
    };
    for (const Case& c : cases) {
        // The fixture is redrawn before each call, so the clamped and the limit value both start
        // from the same pixels.
        drawFixture();
        eval(c.given);
        const QImage given = picture().copy();
        drawFixture();
        eval(c.same);
        EXPECT_EQ(given, picture()) << c.given;
    }
    drawFixture();
    const QImage fixture = picture().copy();
    // A gamma this small changes no pixel.
    eval("PixGamma(0.004)");
    EXPECT_EQ(picture(), fixture);
}

TEST_F(PixCombine, EveryEffectIsRepeatableAndChangesThePicture) {
    const char* effects[] = {
        "PixEmboss()",   "PixMosaic()",  "PixOilify()",    "PixPosterize()", "PixSolarize()",
        "PixSharpen()",  "PixSoften()",  "PixFilter(0)",   "PixFilter(17)",  "PixFilter(27)",
        "PixGamma()",    "PixIntensity()", "PixContrast()", "PixClobber()",  "PixRotate()",
        "PixShear()",    "PixFlip(3)",
    };
    for (const char* effect : effects) {
        // Running each effect twice from the same fixture checks that it gives the same result
        // each time and really changes the picture.
        drawFixture();
        const QImage fixture = picture().copy();
        eval(effect);
        const QImage once = picture().copy();
        drawFixture();
        eval(effect);
        EXPECT_EQ(picture(), once) << effect;
        EXPECT_NE(picture(), fixture) << effect;
    }
}

TEST_F(PixCombine, AProtectedColourKeepsItsPixels) {
    // Black fill, one red dot, red protected. Solarize with threshold 0 leaves black alone, and
    // the dot is kept by the protection.
    eval("PixFill(0), PixDot(5, 5), PixProtect(0, 255), PixSolarize(0)");
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_EQ(at(6, 5), 0);  // 0 is not above the threshold
    // Full intensity turns the black pixels white, but the protected red dot stays.
    eval("PixIntensity(1000)");
    EXPECT_EQ(at(5, 5), 255);
    EXPECT_EQ(at(6, 5), 0xFFFFFF);
    // PixProtect(-1) lifts the protection, so the dot darkens to black too.
    eval("PixProtect(-1), PixIntensity(-1000)");
    EXPECT_EQ(at(5, 5), 0);
}

TEST_F(PixCombine, PalettesFromAPictureOfSwatches) {
    QImage swatches(120, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) swatches.setPixel(x, y, qRgb(x / 12 * 20, y / 12 * 40, (x % 12 == 6) ? 7 : 0));
    std::filesystem::create_directories(graphics());
    swatches.save(QString::fromStdString((graphics() / "palette.bmp").string()));
    swatches.copy(0, 0, 24, 12).save(QString::fromStdString((graphics() / "small.bmp").string()));

    EXPECT_EQ(eval("PixPalMake()"), 50);
    EXPECT_EQ(eval("PixPalFetch(0)"), 65536 * 7);  // taken at (6, 6)
    // Entry 13 is row 1, column 3: red 60, green 40, and blue 7 from the centre.
    EXPECT_EQ(eval("PixPalFetch(13)"), 3 * 20 + 256 * 40 + 65536 * 7);
    // Entry 49 is the last one, column 9 and row 4: red 180, green 160.
    EXPECT_EQ(eval("PixPalFetch(99)"), 9 * 20 + 256 * 160 + 65536 * 7);  // held to the last colour
    // A picture of only two swatches, a differently argued call and a missing file each give 0.
    EXPECT_EQ(eval("PixPalMake('small')"), 0);
    EXPECT_EQ(eval("PixPalMake('palette', 'c:\\graphics', 1, 0)"), 0);
    EXPECT_EQ(eval("PixPalMake('missing')"), 0);

    eval("PixPalShow()");
    // The shown palette is one pixel larger than the swatch picture each way.
    EXPECT_EQ(picture().size(), QSize(121, 61));
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(18 + 1, 6), 20 + 65536 * 7);

    // The return value is the count of entries written, 4 * 4; entries 15 and 20 of palette 3 both
    // read 1234 afterwards.
    EXPECT_EQ(eval("PixPalStore(1234, 20, 3, 4, 4)"), 16);
    EXPECT_EQ(eval("PixPalFetch(20, 3)"), 1234);
    EXPECT_EQ(eval("PixPalFetch(15, 3)"), 1234);
    // Sizes too large or negative write nothing and leave entry 15 as it was.
    EXPECT_EQ(eval("PixPalStore(1, 0, 3, 200, 200)"), 0);
    EXPECT_EQ(eval("PixPalStore(1, 0, 3, -4, -4)"), 0);
    EXPECT_EQ(eval("PixPalFetch(15, 3)"), 1234);
    EXPECT_EQ(eval("PixPalFetch(0, 7)"), 0);  // never made
}

TEST_F(PixCombine, GuidesLoadWholePointsAndDrawTheirPath) {
    std::vector<std::int16_t> points;
    // The points (i, 2i) for i from 0 to 100, 101 points in all; the load returns the last index,
    // 100.
    for (int i = 0; i <= 100; ++i) points.insert(points.end(), {static_cast<std::int16_t>(i), static_cast<std::int16_t>(2 * i)});
    writeFile(graphics() / "guide.bin", points);
    EXPECT_EQ(eval("PixLoadGuide()"), 100);
    EXPECT_EQ(eval("PixGuideX(100)"), 100);
    EXPECT_EQ(eval("PixGuideY(100)"), 200);
    // Indexes past either end read 0.
    EXPECT_EQ(eval("PixGuideX(101) + PixGuideX(-1)"), 0);

    writeFile(graphics() / "short.bin", {7});
    // A file with a single value holds no whole point, and the guide loaded earlier survives.
    EXPECT_EQ(eval("PixLoadGuide('short')"), 1);
    EXPECT_EQ(eval("PixGuideX(100)"), 100);  // the slot keeps its guide
    EXPECT_EQ(eval("PixLoadGuide('missing')"), 1);

    writeFile(graphics() / "odd.bin", {1, 2, 3, 4, 5});
    // The fifth value is half a point and is dropped, so slot 2 holds (1, 2) and (3, 4).
    EXPECT_EQ(eval("PixLoadGuide('odd', 'c:\\graphics', 2)"), 1);
    EXPECT_EQ(eval("PixGuideY(1, 2)"), 4);

    eval("PixShowGuide()");
    EXPECT_TRUE(current().shown);
    // The guide is drawn by inverting the white frame along the path; point 50 is (50, 100).
    EXPECT_EQ(at(50, 100), 0);  // inverted white
    EXPECT_EQ(at(100, 200), 0xFFFFFF);  // the last point is not drawn

    eval("PixCreateGuide('drawn')");
    // PixCreateGuide arms a recording: the flag is -1 and the target is drawn.bin in the graphics
    // folder.
    EXPECT_EQ(current().PDrawFlag, -1);
    EXPECT_EQ(current().PSaveFile, (graphics() / "drawn.bin").string());
    frames().mousePressed(current().id, 1, 0, 3, 4);
    // Pressing and releasing at one place records a single point, (3, 4).
    frames().mouseReleased(current().id, 1, 0, 3, 4);
    EXPECT_EQ(eval("PixLoadGuide('drawn', 'c:\\graphics', 5)"), 0);
    EXPECT_EQ(eval("PixGuideY(0, 5)"), 0);  // one point: nothing to follow
}

}  // namespace
}  // namespace veltmark::userfunc
