// Pixel functions over the Image modules' shown pictures, and packing and splitting colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "LibraryFixture.h"
#include "modules/Catalog.h"
#include "modules/display/InfoPic.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/Imagex.h"

namespace veltmark::userfunc::test {
namespace {

// Side length of an image's square picture; Pixels is indexed y * kSide + x, the same layout the
// stored() helper reads.
constexpr int kSide = ImagexInstance::kSide;

struct ModulePixelFunctionsTest : LibraryFixture {
    // The module types are installed before any test runs, so engine.type() can find the Imagex
    // and InfoPic types.
    ModulePixelFunctionsTest() { installModuleTypes(engine); }

    // The reference dynamic_cast throws std::bad_cast if the registered type is not an Imagex, so
    // a wrong registration fails the test instead of corrupting memory.
    Imagex& images() { return dynamic_cast<Imagex&>(*engine.type(TypeId::Imagex)); }
    // Image instances 0 .. count - 1, each with a stored picture of its own.
    void createImages(int count) {
        for (int i = 0; i < count; ++i) {
            images().Create();
            ImagexInstance& m = *images().at(i);
            // Each pixel holds (p * 7 + i) masked to 15 bits, so neighbouring pixels differ and
            // each image differs by its index; for example, pixel 3 of image 2 holds 23.
            for (int p = 0; p < kSide * kSide; ++p) m.rec().Pixels[p] = static_cast<std::int16_t>((p * 7 + i) & 0x7FFF);
            // A nonzero HasPicture makes clearing show this stored picture; the ClsPix test sets
            // it to 0 to get the design picture instead.
            m.rec().HasPicture = -1;
            m.clearDrawing();
        }
    }
    ImagexInstance& image(int i) { return *images().at(i); }
    // Converts the stored 15-bit value to the packed 24-bit colour that RPix and shownPoint
    // report, so the comparisons are like for like.
    std::int32_t stored(int i, int x, int y) { return Rgb15To24(image(i).rec().Pixels[y * kSide + x]); }
};

TEST_F(ModulePixelFunctionsTest, WithoutALiveImageNothingChangesAndReadsGiveZero) {
    const char* calls[] = {"WPix(3, 1, 1, 255)", "RPix(3, 1, 1)", "PEN(3, 7)", "ClsPix(3)", "RPix(0, 0, 0)"};
    // No image instance exists yet, so every write does nothing and every read gives 0.
    for (const char* call : calls) EXPECT_EQ(eval(call), 0) << call;

    createImages(3);
    // Unloading index 1 leaves a gap between the live instances 0 and 2.
    images().Unload(1);
    // Instance 0's repaint counter is kept to prove that calls on other indexes never repaint it.
    const std::uint32_t changes = image(0).Shown.Changes;
    // Index 133 keeps its low 7 bits and becomes 5, which is also not live, so the wrap never
    // reaches instance 0 or 2.
    for (const char* call : {"WPix(1, 1, 1, 255)", "PEN(1, 7)", "ClsPix(1)", "WPix(5, 1, 1, 255)", "WPix(133, 1, 1, 255)"})
        EXPECT_EQ(eval(call), 0) << call;
    EXPECT_EQ(eval("RPix(1, 1, 1)"), 0) << "a deleted instance reads nothing";
    EXPECT_EQ(eval("RPix(5, 1, 1)"), 0);
    EXPECT_EQ(image(0).Shown.Changes, changes);
    EXPECT_EQ(images().at(1), nullptr) << "no instance is made for a deleted index";
    EXPECT_EQ(eval("RPix(2, 1, 1)"), stored(2, 1, 1)) << "a live one still reads";
}

// Instance and point keep their low 7 bits; the colour its low 24.
TEST_F(ModulePixelFunctionsTest, MidAndPointKeepTheirLowSevenBits) {
    createImages(4);
    const struct {
        const char* write;
        int image, x, y;
        std::int32_t colour;
    } cases[] = {
        {"WPix(0, 130, 5, 255)", 0, 2, 5, 255},
        {"WPix(0, -1, 5, 255)", 0, 127, 5, 255},
        {"WPix(0, 5, 258, 65280)", 0, 5, 2, 65280},
        {"WPix(0, 2.5, 3.5, 77)", 0, 2, 4, 77},  // halves round to even
        {"WPix(12931, 9, 9, 16711680)", 3, 9, 9, 16711680},
        {"WPix(-125, 10, 10, 1234567)", 3, 10, 10, 1234567},
        {"WPix(1, 0, 0, -1)", 1, 0, 0, 16777215},
        {"WPix(2, 0, 0, 16777216 + 5)", 2, 0, 0, 5},
    };
    // Traces for the cases above: 130 & 127 = 2, -1 & 127 = 127, 258 & 127 = 2, 12931 & 127 = 3,
    // -125 & 127 = 3. The colour -1 keeps 0xFFFFFF, and 16777216 + 5 keeps 5.
    for (const auto& c : cases) {
        const std::uint32_t changes = image(c.image).Shown.Changes;
        EXPECT_EQ(eval(c.write), 0) << c.write;
        EXPECT_EQ(image(c.image).shownPoint(c.x, c.y), c.colour) << c.write;
        EXPECT_GT(image(c.image).Shown.Changes, changes) << c.write << ": the panel repaints";
    }
    // Here 137 & 127 = 9 and -119 & 127 = 9, so this reads back the (9, 9) point of instance 3.
    EXPECT_EQ(eval("RPix(12931, 137, -119)"), 16711680);
    EXPECT_EQ(eval("RPix(0, 130, 5)"), 255);
    EXPECT_EQ(eval("RPix(3, 0, 0)"), stored(3, 0, 0));
    // WPix changes only the shown picture. This expected value is createImages' formula for image
    // 0, where the 15-bit mask has no effect.
    EXPECT_EQ(image(0).rec().Pixels[5 * kSide + 2], (5 * kSide + 2) * 7) << "the stored picture is untouched";
}

// The pen 0x00FF00 over the colour 0x0F0F0F in each draw mode.
TEST_F(ModulePixelFunctionsTest, TheDrawModeCombinesThePenWithTheShownColour) {
    createImages(1);
    const struct {
        int mode;
        std::int32_t result;
    } cases[] = {
        {1, 0},         {2, 0xF000F0},  {6, 0xF0F0F0},  {7, 0x0FF00F},  {9, 0x000F00},  {11, 0x0F0F0F},
        {13, 0x00FF00}, {15, 0x0FFF0F}, {16, 0xFFFFFF}, {0, 0x00FF00},  {20, 0x00FF00}, {-3, 0x00FF00},
    };
    for (const auto& c : cases) {
        // Each case draws 0x0F0F0F in mode 13, then draws 0x00FF00 in the tested mode. For
        // example, mode 9 ANDs to 0x000F00, mode 7 XORs to 0x0FF00F, mode 2 inverts the OR to
        // 0xF000F0, and 0, 20 and -3 act as 13.
        const std::string expr = "PEN(0, 13), WPix(0, 5, 5, 986895), PEN(0, " + std::to_string(c.mode) +
                                 "), WPix(0, 5, 5, 65280), RPix(0, 5, 5)";
        EXPECT_EQ(eval(expr), c.result) << "mode " << c.mode;
    }
    eval("PEN(0, 20)");
    // A mode out of range is stored as 13, not kept as given.
    EXPECT_EQ(image(0).DrawMode, 13);
    eval("PEN(0, 7), WPix(0, 1, 1, 255), WPix(0, 1, 1, 255)");
    EXPECT_EQ(eval("RPix(0, 1, 1)"), stored(0, 1, 1)) << "XOR drawn twice is gone";
}

TEST_F(ModulePixelFunctionsTest, ClsPixShowsTheStoredPictureAgain) {
    createImages(2);
    eval("PEN(0, 6), WPix(0, 0, 0, 0), WPix(0, 127, 127, 0), PEN(0, 13), WPix(0, 64, 3, 255)");
    // This guard makes sure the clear below has something to undo; without it, the pixel check
    // would pass trivially.
    ASSERT_NE(image(0).shownPoint(64, 3), stored(0, 64, 3));
    const std::uint32_t changes = image(0).Shown.Changes;
    // 128 & 127 = 0, so this clears instance 0.
    EXPECT_EQ(eval("ClsPix(128)"), 0);
    EXPECT_GT(image(0).Shown.Changes, changes);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) ASSERT_EQ(image(0).shownPoint(x, y), stored(0, x, y)) << x << "," << y;
    EXPECT_EQ(image(0).DrawMode, 13) << "clearing keeps the mode";

    // An instance that never took a picture shows the design picture again.
    image(1).rec().HasPicture = 0;
    // With HasPicture at 0, clearing falls back to the design picture, not to the Pixels written
    // by createImages.
    eval("WPix(1, 7, 7, 255), ClsPix(1)");
    EXPECT_EQ(image(1).Shown.Pixels, ImagexInstance::designPicture().Pixels);
}

// An Info Picture is read in its own pixels, the point unchanged; off the picture gives -1, no instance 0.
TEST_F(ModulePixelFunctionsTest, InfoPixReadsAnInfoPicturesPixels) {
    EXPECT_EQ(eval("InfoPix(0, 1, 1)"), 0) << "no Info Picture yet";
    auto& notes = dynamic_cast<InfoPic&>(*engine.type(TypeId::InfoPic));
    notes.Create();
    // Two instances are made, 0 and 1. Instance 0 is unloaded below, so only instance 1 is live
    // when the cases run.
    notes.Create();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    QImage picture(3, 2, QImage::Format_RGB32);
    // qRgb(1, 2, 3) packs with red in the low byte: 1 + 2 * 256 + 3 * 65536.
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(2, 1, qRgb(255, 0, 255));
    ASSERT_TRUE(picture.save(file, "PNG"));
    ASSERT_TRUE(notes.at(1)->choose(file.toStdString(), readNamedPicture(file.toStdString())));
    notes.Unload(0);

    const struct {
        const char* expr;
        double expected;
    } cases[] = {
        {"InfoPix(1, 0, 0)", 1 + 2 * 256 + 3 * 65536},
        {"InfoPix(129, 2, 1)", 16711935},  // the instance keeps its low 7 bits
        {"InfoPix(1, 1.6, 0.7)", 16711935},
        {"InfoPix(1, 5000, 0)", -1},
        {"InfoPix(1, -1, 0)", -1},
        {"InfoPix(1, 0, 2)", -1},
        {"InfoPix(0, 0, 0)", 0},  // deleted
        {"InfoPix(2, 0, 0)", 0},  // never made
    };
    // Fractional points round to the nearest pixel: (1.6, 0.7) becomes (2, 1). Points are not
    // wrapped like the instance index, so 5000, -1 and y = 2 fall off the 3 by 2 picture and give
    // -1.
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
}

TEST_F(ModulePixelFunctionsTest, ColoursPackAndSplit) {
    const struct {
        const char* expr;
        double expected;
    } cases[] = {
        {"RGB(255, 0, 0)", 255},          {"RGB(0, 0, 255)", 16711680},   {"RGB(300, 0, 0)", 255},
        {"RGB(0, 300, 0)", 65280},        {"RGB(-5, 1, 0)", 256},         {"RGB(1.5, 2.5, 3)", 2 + 512 + 196608},
        {"pRed(16711935)", 255},          {"pGreen(16711935)", 0},        {"pBlue(16711935)", 255},
        {"pGreen(RGB(10, 20, 30))", 20},  {"pBlue(RGB(10, 20, 30))", 30},
    };
    // Channels are clamped to 0..255, not masked: 300 gives 255 and -5 gives 0. Halves round to
    // even, so 1.5 and 2.5 both give 2, and 2 + 2 * 256 + 3 * 65536 matches the expected sum.
    // pRed, pGreen and pBlue take back the low, middle and high byte.
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
}

}  // namespace
}  // namespace veltmark::userfunc::test
