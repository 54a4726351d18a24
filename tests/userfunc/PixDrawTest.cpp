// Drawing on a frame: dots with symmetry and masks, the draw modes, lines, shapes and text.
#include <QGuiApplication>

#include "PixFixture.h"

namespace veltmark::userfunc {
namespace {

using PixDraw = test::PixFixture;

// A fresh frame is all white, as the count checks below rely on.
constexpr std::int32_t kWhite = 0xFFFFFF;

int countOf(const QImage& image, std::int32_t colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += fromRgb(image.pixel(x, y)) == colour;
    return n;
}

TEST_F(PixDraw, DotsInThePenColourWithSymmetry) {
    eval("PixDot(10, 10)");
    EXPECT_EQ(eval("PixRDot(10, 10)"), 255);
    EXPECT_EQ(countOf(picture(), 255), 1);

    eval("PixFill(16777215), PixDot(0, 0, 4)");
    // Symmetry 4 mirrors x to 319 - x and y to 239 - y, giving four dots.
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 239}, {0, 239}, {319, 0}}) EXPECT_EQ(at(x, y), 255) << x << "," << y;
    EXPECT_EQ(countOf(picture(), 255), 4);

    // Eight copies: the diagonal ones start from (10, 239), held to the frame.
    eval("PixFill(16777215), PixPenColor(65280), PixDot(300, 10, 8)");
    // (300, 10) with x and y swapped would be (10, 300); 300 is held to 239. The other three
    // copies mirror from there.
    for (const auto& [x, y] : {std::pair{10, 239}, {309, 0}, {10, 0}, {309, 239}}) EXPECT_EQ(at(x, y), 65280) << x << "," << y;
    EXPECT_EQ(countOf(picture(), 65280), 8);

    // Symmetries 3 and 5 draw nothing, so every pixel stays white.
    eval("PixFill(16777215), PixDot(20, 20, 3), PixDot(20, 20, 5)");
    EXPECT_EQ(countOf(picture(), kWhite), 320 * 240);
    // Outside the picture nothing is drawn and nothing is read.
    eval("PixDot(-1, 5), PixDot(320, 5)");
    // A read off the picture gives -1 instead of a colour.
    EXPECT_EQ(eval("PixRDot(400, 5)"), -1);
}

TEST_F(PixDraw, MasksInvertTheChannelsOfThePixel) {
    eval("PixDot(1, 1, 0, 2)");
    // Mask 2 inverts only the green byte: white 0xFFFFFF becomes 0xFF00FF.
    EXPECT_EQ(at(1, 1), 0xFF00FF);
    eval("PixFill(0), PixDot(1, 1, 0, 1)");
    // Mask 1 inverts red, the low byte, so black becomes 0x0000FF.
    EXPECT_EQ(at(1, 1), 0x0000FF);
    eval("PixFill(1193046), PixDot(1, 1, 0, 4), PixDot(1, 1, 0, 4)");
    // Mask 4 inverts blue; applied twice, the pixel is 0x123456 again.
    EXPECT_EQ(at(1, 1), 1193046);
    eval("PixDot(2, 2, 2, 7)");
    EXPECT_EQ(at(2, 2), 1193046 ^ 0xFFFFFF);
    // Mask 7 inverts all three bytes, and symmetry 2 repeats the dot at the centre mirror (319 -
    // 2, 239 - 2).
    EXPECT_EQ(at(317, 237), 1193046 ^ 0xFFFFFF);
}

TEST_F(PixDraw, SettingsOutOfRangeFallBack) {
    struct Case {
        const char* call;
        // Pointers to members let one table check different pen fields.
        int PixPen::*field;
        int expected;
    };
    const Case cases[] = {
        {"PixDrawMode(6)", &PixPen::drawMode, 6},   {"PixDrawMode(0)", &PixPen::drawMode, 13},
        {"PixDrawMode(17)", &PixPen::drawMode, 13}, {"PixPenStyle(9)", &PixPen::penStyle, 0},
        {"PixPenStyle(2)", &PixPen::penStyle, 2},   {"PixFillStyle(-1)", &PixPen::fillStyle, 0},
        {"PixFillStyle(4)", &PixPen::fillStyle, 4}, {"PixPatternSet(8, 0, 0)", &PixPen::patternStyle, 0},
    };
    for (const Case& c : cases) {
        eval(c.call);
        // Out-of-range values fall back to 13 for the draw mode and to 0 for the pen, fill and
        // pattern styles.
        EXPECT_EQ(current().pen.*c.field, c.expected) << c.call;
    }
}

TEST_F(PixDraw, DrawModesAreRasterOperations) {
    // Mode 6 inverts whatever is there: twice restores.
    eval("PixFill(1193046), PixDrawMode(6), PixLine(0, 5, 319, 5)");
    EXPECT_EQ(at(100, 5), 1193046 ^ 0xFFFFFF);
    // Only the line's own row is touched; the row below keeps the fill.
    EXPECT_EQ(at(100, 6), 1193046);
    eval("PixLine(0, 5, 319, 5)");
    EXPECT_EQ(at(100, 5), 1193046);

    eval("PixPenColor(255), PixDrawMode(7), PixLine(0, 7, 319, 7)");
    // Mode 7 XORs the pen 255 with the shown colour; mode 11 below leaves the colour as it was.
    EXPECT_EQ(at(50, 7), 1193046 ^ 255);
    eval("PixDrawMode(11), PixLine(0, 8, 319, 8)");
    EXPECT_EQ(at(50, 8), 1193046);
    eval("PixDrawMode(1), PixLine(0, 9, 319, 9), PixDrawMode(16), PixLine(0, 10, 319, 10)");
    EXPECT_EQ(at(50, 9), 0);
    EXPECT_EQ(at(50, 10), kWhite);
    eval("PixDrawMode(9), PixPenColor(65535), PixLine(0, 11, 319, 11)");
    // Mode 9 ANDs: the pen 0x00FFFF keeps the low two bytes of 0x123456.
    EXPECT_EQ(at(50, 11), 1193046 & 65535);
}

TEST_F(PixDraw, LinesMirrorThroughTheCentre) {
    eval("PixPenColor(0), PixLine(0, 0, 10, 0, 2)");
    EXPECT_EQ(at(5, 0), 0);
    EXPECT_EQ(at(314, 239), 0);
    // Symmetry 2 mirrors each point through the centre: (5, 0) becomes (314, 239) and (10, 0)
    // becomes (309, 239).
    EXPECT_EQ(at(309, 239), 0);
    // There is no top-to-bottom copy without the x mirror, so (5, 239) stays white.
    EXPECT_EQ(at(5, 239), kWhite);
    eval("PixFill(16777215), PixLine(0, 0, 10, 0, 3)");
    EXPECT_EQ(countOf(picture(), kWhite), 320 * 240);
}

TEST_F(PixDraw, RectanglesAndEllipsesWithPenAndFill) {
    eval("PixPenColor(0), PixFillStyle(0), PixFillColor(65280), PixRect(10, 10, 20, 10)");
    EXPECT_EQ(at(10, 10), 0);
    // The rectangle is x, y, width, height: its border runs from (10, 10) to (29, 19), and fill
    // style 0 fills the inside.
    EXPECT_EQ(at(29, 19), 0);
    EXPECT_EQ(at(15, 15), 65280);
    EXPECT_EQ(at(30, 15), kWhite);

    // The corner is mirrored, the size stays.
    eval("PixFill(16777215), PixFillStyle(1), PixRect(0, 0, 5, 5, 2)");
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(319, 239), 0);

    eval("PixFill(16777215), PixFillStyle(0), PixEllipse(100, 100, 40, 20)");
    EXPECT_EQ(at(120, 110), 65280);
    // (101, 101) is inside the bounding box but outside the ellipse, so it stays white.
    EXPECT_EQ(at(101, 101), kWhite);
}

TEST_F(PixDraw, ShapesDrawShadowBackBandAndBorder) {
    eval("PixFillColor(255), PixShapeSet(0, 0, 1, 0), PixShape(50, 50, 40, 40, 1000)");
    EXPECT_EQ(at(70, 70), 255);
    // The black border covers roughly the 40 by 40 outline, allowing for corners.
    EXPECT_GT(countOf(picture(), 0), 40 * 4 - 8);  // the border

    eval("PixFill(16777215), PixShadow(5, 5, 8421504), PixShape(50, 50, 40, 40, 3000)");
    EXPECT_EQ(at(70, 70), 255);
    // The shadow is drawn in its own colour at (88, 88).
    EXPECT_EQ(at(88, 88), 8421504);

    eval("PixFill(16777215), PixShadow(0, 0, 0), PixShapeBand(5, 6, 65280, 16711680), PixShape(50, 50, 40, 40, 1000)");
    // From the outer colour at the edge to the inner one six pixels in; style 5 draws no border.
    EXPECT_EQ(at(50, 70), 16711680);
    EXPECT_EQ(at(55, 70), 65280);
    EXPECT_EQ(at(70, 70), 255);

    // Numbers outside the families draw nothing; the same shape always draws the same pixels.
    eval("PixFill(16777215), PixShape(50, 50, 40, 40, 12000), PixShape(50, 50, 40, 40, 999)");
    EXPECT_EQ(countOf(picture(), kWhite), 320 * 240);
    eval("PixShape(10, 10, 60, 60, 9003)");
    const QImage once = picture().copy();
    eval("PixFill(16777215), PixShape(10, 10, 60, 60, 9003)");
    // Redrawing the same number on a white frame gives identical pixels, so the shape drawing is
    // deterministic, and the count below shows it really drew something.
    EXPECT_EQ(picture(), once);
    EXPECT_LT(countOf(once, kWhite), 320 * 240);
}

TEST_F(PixDraw, TextRepeatsTheLastTextInTheLastPlace) {
    // The static argc and argv outlive the QGuiApplication, as Qt requires. The application is
    // made only once per process, and only if none exists, because text drawing needs fonts.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = qGuiApp ? nullptr : new QGuiApplication(argc, argv);
    (void)app;

    eval("PixText(5, 5)");
    EXPECT_EQ(countOf(picture(), kWhite), 320 * 240);  // nothing remembered yet
    eval("PixFontColor(0), PixFont('', 14, 1), PixText(5, 5, 'Hi')");
    const int inked = 320 * 240 - countOf(picture(), kWhite);
    EXPECT_GT(inked, 0);
    eval("PixFill(16777215), PixText()");
    // PixText() with no arguments redraws "Hi" in the same place, inking the same number of
    // pixels.
    EXPECT_EQ(320 * 240 - countOf(picture(), kWhite), inked);
    EXPECT_EQ(frames().TextState, "Hi");
    EXPECT_TRUE(current().pen.bold);
    eval("PixFont('Serif')");
    // Leaving out the bold argument keeps the earlier bold setting; passing 0 clears it.
    EXPECT_TRUE(current().pen.bold);
    EXPECT_EQ(current().pen.fontName, "Serif");
    eval("PixFont('', 999, 0)");
    EXPECT_FALSE(current().pen.bold);
}

}  // namespace
}  // namespace veltmark::userfunc
