/*
 * Checks the Imagex and ImgOut module types through a fixture that builds instances, steps them
 * with inputs and reads their records and shown frames. An Image takes its picture from the shared
 * ImageClipboard, keeps it as 15-bit pixels in its record, and shows a 24-bit frame (Shown). Steps
 * compute an output from the pixel at X, Y only when X or Y moves. Clicks turn, mirror and shift
 * the buffer, and colour modes recolour it. An ImgOut reads an attribute of a pixel in a chosen
 * Image. Records have fixed byte sizes and must survive a save and reload unchanged.
 */
#include <algorithm>
#include <vector>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/fractals/FractalsFixture.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

using test::kHeld;

// The tests take kSide as 128: index 300 is (44, 2), and 128 one-column shifts restore a picture.
constexpr int kSide = ImagexInstance::kSide;
// Red is the low byte and blue the high one, so rgb(248, 0, 0) is 248 and rgb(0, 248, 0) is 63488.
constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct ImageTypesTest : test::FractalsFixture {
    // The clipboard is engine state that every Image reads, so a picture left in it can be taken
    // by any later Get.
    ImageClipboard& clipboard = engine.state<ImageClipboard>();

    ImagexInstance& image() { return make<Imagex>(TypeId::Imagex); }
    // An Image holding `picture` (24-bit colours by pixel), taken from the clipboard as Get does.
    ImagexInstance& imageOf(const std::vector<std::int32_t>& picture) {
        ImagexInstance& m = image();
        give(m, picture);
        return m;
    }
    void give(ImagexInstance& m, const std::vector<std::int32_t>& picture) {
        // RgbTo15 keeps five bits per channel, so pictures use multiples of 8 (the & 0xF8 masks)
        // to read back exactly.
        for (int i = 0; i < kSide * kSide; ++i) clipboard.Pixels[i] = RgbTo15(picture[i]);
        clipboard.Full = true;
        EXPECT_TRUE(m.getPicture());
        // Full is cleared again so the next Image made stays empty unless a test posts a picture.
        clipboard.Full = false;
    }
    // A picture in which no two pixels are alike, so that every move of a pixel shows.
    static std::vector<std::int32_t> distinct() {
        std::vector<std::int32_t> p(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) p[y * kSide + x] = rgb(x * 2 & 0xF8, y * 2 & 0xF8, (x * 8 + y * 64) & 0xF8);
        return p;
    }
    static std::vector<std::int32_t> pixelsOf(const ImagexInstance& m) {
        std::vector<std::int32_t> p(kSide * kSide);
        // Reads the stored buffer back as 24-bit colours, with the low three bits of each channel
        // zero.
        for (int i = 0; i < kSide * kSide; ++i) p[i] = Rgb15To24(m.rec().Pixels[i]);
        return p;
    }
};

// Each case's colour sits at column 1 + its index of row 0; the first move computes.
TEST_F(ImageTypesTest, TheOutputIsTheColourCodeScaledAndOffsetAtMost127) {
    const struct {
        std::int32_t colour;
        int scale, offset, out;
    } cases[] = {
        {rgb(224, 224, 224), 127, 0, 127}, {rgb(224, 224, 224), 64, 0, 64}, {rgb(224, 224, 224), 127, 10, 127},
        {rgb(248, 0, 0), 127, 0, 112},     {rgb(0, 248, 0), 127, 0, 28},    {rgb(0, 0, 248), 127, 0, 7},
        {rgb(96, 0, 160), 0, 33, 33},      {rgb(96, 0, 160), 127, 5, 58},
    };
    std::vector<std::int32_t> picture(kSide * kSide, 0);
    // Case i sits at (i + 1, 0), so each step moves X from the previous column, and X starting at
    // 0 would compute nothing.
    for (std::size_t i = 0; i < std::size(cases); ++i) picture[i + 1] = cases[i].colour;
    ImagexInstance& m = imageOf(picture);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(step(m, {static_cast<int>(i) + 1, 0, cases[i].scale, cases[i].offset}), cases[i].out) << i;
}

TEST_F(ImageTypesTest, OnlyAMoveOfXOrYComputes) {
    std::vector<std::int32_t> picture(kSide * kSide, rgb(248, 0, 0));
    ImagexInstance& m = imageOf(picture);
    EXPECT_EQ(step(m, {0, 0, 127, 50}), 0) << "a new Image at (0, 0) computes nothing";
    // Only Y moves here, to 3, and the output is computed with the Scale 127 and Offset 50 given
    // at the first step.
    EXPECT_EQ(step(m, {0, 3, kHeld, kHeld}), 127);
    EXPECT_EQ(step(m, {kHeld, kHeld, 64, 0}), 127) << "Scale and Offset alone change nothing";
    // The move of X computes again with the Scale 64 and Offset 0 set one step earlier, giving 56
    // for red.
    EXPECT_EQ(step(m, {5, kHeld}), 56);
    // The bus value is overwritten so the next check can tell whether the step writes its output
    // again.
    lists.ValueBus[m.busAddress()] = 99;
    EXPECT_EQ(step(m, {6, kHeld}), 56) << "a computed output is written even when it did not change";
}

TEST_F(ImageTypesTest, TheDotMarksTheShownFrameAndNeverThePicture) {
    ImagexInstance& m = imageOf(distinct());
    const std::vector<std::int32_t> picture = pixelsOf(m);
    m.setDot(true);
    step(m, {3, 4});
    // The dot shows as white in the shown frame only; the record is compared untouched at the end.
    EXPECT_EQ(m.Shown.pixel(3, 4), ImagexInstance::kWhite);
    step(m, {5, 4});
    EXPECT_EQ(m.Shown.pixel(3, 4), picture[4 * kSide + 3]) << "the last dot is taken off";
    EXPECT_EQ(m.Shown.pixel(5, 4), ImagexInstance::kWhite);
    m.setDot(false);
    EXPECT_EQ(m.Shown.pixel(5, 4), picture[4 * kSide + 5]);
    EXPECT_EQ(pixelsOf(m), picture);
}

TEST_F(ImageTypesTest, ColourModesWorkFromTheBufferAndModeZeroRestoresIt) {
    ImagexInstance& m = imageOf(distinct());
    const std::vector<std::int32_t> picture = pixelsOf(m);
    const std::int32_t c = picture[300];  // (44, 2)
    // Channels unpack in the order rgb packs them: red low, blue high.
    const int r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255;
    m.cycleColours();
    EXPECT_EQ(m.ColourMode, 1);
    EXPECT_EQ(Rgb15To24(m.rec().Pixels[300]), rgb(r, b, g)) << "mode 1 swaps green and blue";
    // Shown holds 24-bit colours, which match here because distinct() uses multiples of 8.
    EXPECT_EQ(m.Shown.Pixels[300], rgb(r, b, g));
    // Five more cycles after mode 1 reach mode 6.
    for (int i = 0; i < 5; ++i) m.cycleColours();
    EXPECT_EQ(Rgb15To24(m.rec().Pixels[300]), Colorx::ShiftHls(c) & 0xF8F8F8) << "mode 6 is the grey of its lightness";
    m.cycleColours();
    EXPECT_EQ(Rgb15To24(m.rec().Pixels[300]), rgb(255 - r, 255 - g, 255 - b) & 0xF8F8F8) << "mode 7 inverts";

    // The three values feed randomColours, one per channel offset.
    scriptRuntime({0.1f, 0.2f, 0.3f});
    m.randomColours();
    m.cycleColours();
    EXPECT_EQ(m.ColourMode, 0) << "after random colours a left click shows the buffer";
    // Mode 0 restores the buffer exactly, so the colour modes never overwrote it.
    EXPECT_EQ(pixelsOf(m), picture);
}

TEST_F(ImageTypesTest, RandomColoursWrapEachChannelAndLeaveBlackAlone) {
    std::vector<std::int32_t> picture(kSide * kSide, 0);
    picture[1] = rgb(248, 8, 64);
    ImagexInstance& m = imageOf(picture);
    // Mode 7 inverts, so the black pixel 0 shows white.
    for (int i = 0; i < 7; ++i) m.cycleColours();  // inverted: black shows white
    scriptRuntime({0.2f, 0.5f, 0.0f});           // offsets 51, 128 (127.5 to even), 0
    m.randomColours();
    EXPECT_EQ(m.ColourMode, 7);
    // Red wraps: 248 + 51 = 299, & 255 = 43, masked to 40; green is 8 + 128 = 136; blue 64 + 0 =
    // 64.
    EXPECT_EQ(Rgb15To24(m.rec().Pixels[1]), rgb((248 + 51) & 255, 8 + 128, 64) & 0xF8F8F8);
    EXPECT_EQ(Rgb15To24(m.rec().Pixels[0]), rgb(248, 248, 248)) << "a pixel black in the buffer keeps its colour";
    // The frame is full white while the record holds 248 per channel after the 15-bit store.
    EXPECT_EQ(m.Shown.Pixels[0], rgb(255, 255, 255));
}

TEST_F(ImageTypesTest, ClicksReflectTurnAndShiftTheBufferedPicture) {
    ImagexInstance& m = imageOf(distinct());
    const std::vector<std::int32_t> p = pixelsOf(m);
    // Reads the record at (x, y), not the shown frame.
    const auto at = [&](int x, int y) { return Rgb15To24(m.rec().Pixels[y * kSide + x]); };

    m.pictureClicked(64, 64, true);
    EXPECT_EQ(at(10, 20), p[10 * kSide + (127 - 20)]) << "a quarter turn: D(x, y) = S(127 - y, x)";
    // The centre region turns too, so three more quarter turns complete a full turn.
    for (int i = 0; i < 3; ++i) m.pictureClicked(60, 70, true);
    EXPECT_EQ(pixelsOf(m), p) << "four turns";

    m.pictureClicked(10, 64, true);
    EXPECT_EQ(at(0, 5), p[5 * kSide + 127]) << "an edge left or right mirrors left to right";
    // A second mirror from the opposite edge undoes the first, and the click at the bottom undoes
    // the one at the top.
    m.pictureClicked(120, 50, true);
    m.pictureClicked(64, 5, true);
    EXPECT_EQ(at(5, 0), p[127 * kSide + 5]) << "an edge above or below mirrors top to bottom";
    m.pictureClicked(64, 100, true);
    m.pictureClicked(0, 127, true);
    EXPECT_EQ(at(0, 0), p[127 * kSide + 127]) << "a corner turns by half";
    // Two half turns from opposite corners restore the picture.
    m.pictureClicked(127, 0, true);
    EXPECT_EQ(pixelsOf(m), p);

    // A right click (false) shifts instead of turning; the left edge shifts left, wrapping column
    // 0 to 127.
    m.pictureClicked(5, 64, false);
    EXPECT_EQ(at(127, 9), p[9 * kSide + 0]) << "column 0 moves to 127";
    EXPECT_EQ(at(0, 9), p[9 * kSide + 1]);
    // 127 more shifts make 128, one whole width.
    for (int i = 1; i < 128; ++i) m.pictureClicked(5, 64, false);
    EXPECT_EQ(pixelsOf(m), p) << "128 shifts";
    m.pictureClicked(100, 100, false);
    EXPECT_EQ(at(1, 1), p[0]) << "a corner shifts diagonally";
}

TEST_F(ImageTypesTest, ATurnAfterAColourModeDropsTheColoursUnlessFixed) {
    ImagexInstance& m = imageOf(distinct());
    const std::vector<std::int32_t> p = pixelsOf(m);
    m.cycleColours();
    for (int i = 0; i < 4; ++i) m.pictureClicked(64, 64, true);
    // Four turns give the original picture, not the mode-1 colours, so turning rebuilt from the
    // buffer.
    EXPECT_EQ(pixelsOf(m), p);
    m.cycleColours();
    const std::vector<std::int32_t> recoloured = pixelsOf(m);
    // A centre right click writes the current colours into the buffer and posts it to the
    // clipboard, as the next test shows.
    m.pictureClicked(64, 64, false);  // fix and post
    for (int i = 0; i < 4; ++i) m.pictureClicked(64, 64, true);
    EXPECT_EQ(pixelsOf(m), recoloured);
}

TEST_F(ImageTypesTest, GetTakesAPostedPictureIntoEveryImageThatAsks) {
    ImagexInstance& a = image();
    ImagexInstance& b = image();
    EXPECT_FALSE(a.getPicture()) << "nothing posted yet";
    EXPECT_FALSE(a.hasPicture());
    // An Image that has taken no picture shows the design picture.
    EXPECT_EQ(a.Shown.Pixels, ImagexInstance::designPicture().Pixels);

    ImagexInstance& source = imageOf(distinct());
    source.pictureClicked(64, 64, true);
    source.pictureClicked(64, 64, false);  // fix and post the turned picture
    EXPECT_TRUE(clipboard.Full);
    EXPECT_TRUE(a.getPicture());
    // Full stays set after a Get, so a second Image takes the same picture.
    EXPECT_TRUE(b.getPicture());
    EXPECT_EQ(a.rec().Pixels, source.rec().Pixels);
    EXPECT_EQ(b.rec().Pixels, source.rec().Pixels);
    EXPECT_TRUE(b.hasPicture());
    // The shown frame equals the 24-bit form of the stored buffer.
    EXPECT_EQ(pixelsOf(b), std::vector<std::int32_t>(b.Shown.Pixels.begin(), b.Shown.Pixels.end()));
}

TEST_F(ImageTypesTest, ImageOutReadsEachAttributeOfThePixel) {
    const struct {
        std::int32_t colour;
        int attribute, out;
    } cases[] = {
        {rgb(248, 0, 0), 2, 124},   {rgb(248, 0, 0), 3, 0},    {rgb(248, 0, 0), 0, 112}, {rgb(248, 0, 0), 9, 0},
        {rgb(248, 0, 0), 10, 120},  {rgb(248, 0, 0), 11, 58},  {rgb(248, 248, 248), 2, 124},
        {rgb(248, 248, 248), 11, 117}, {rgb(248, 248, 248), 9, 80}, {rgb(248, 248, 248), 10, 0},
        {rgb(248, 248, 248), 1, 124}, {rgb(0, 0, 248), 5, 127},  {rgb(0, 0, 248), 7, 0},   {rgb(0, 0, 0), 8, 127},
        {rgb(248, 0, 0), 12, 0},
    };
    // Expected values are fixed outputs of attributeOf for red, white, blue and black pixels;
    // out-of-list behaviour is checked separately with attribute 40.
    for (const auto& c : cases)
        EXPECT_EQ(ImgOutInstance::attributeOf(c.attribute, c.colour), c.out) << c.colour << " " << c.attribute;
}

TEST_F(ImageTypesTest, ImageOutTapsTheChosenImageWhenXOrYMoves) {
    std::vector<std::int32_t> picture(kSide * kSide, rgb(248, 0, 0));
    image();
    // Index 1 picks this second Image; the first one made has no picture.
    ImagexInstance& second = imageOf(picture);
    ImgOutInstance& o = make<ImgOut>(TypeId::ImgOut);
    EXPECT_EQ(o.imageCount(), 2);
    o.chooseImage(1);
    o.chooseAttribute(2);
    EXPECT_EQ(step(o, {0, 0, 127, 50}), 0) << "nothing computed at (0, 0)";
    // Attribute 2 of red is 124, plus offset 50, capped at 127.
    EXPECT_EQ(step(o, {1, kHeld}), 127) << "124 + 50";
    EXPECT_EQ(step(o, {kHeld, kHeld, 0, 9}), 127);
    // A move of X applies scale 0 and offset 9, giving 9.
    EXPECT_EQ(step(o, {2, kHeld}), 9) << "Scale off gives Offset";
    o.chooseAttribute(10);
    EXPECT_EQ(step(o, {kHeld, kHeld, 127, 0}), 9) << "a new attribute waits for a move";
    // Attribute 10 of red is 120 with scale 127 and offset 0.
    EXPECT_EQ(step(o, {kHeld, 1}), 120);

    o.setDot(true);
    step(o, {4, 4});
    EXPECT_EQ(second.Shown.pixel(4, 4), ImagexInstance::kWhite);
    // The dot goes to the chosen Image's frame; its record keeps red.
    EXPECT_EQ(Rgb15To24(second.rec().Pixels[4 * kSide + 4]), rgb(248, 0, 0));
    o.setDot(false);
    EXPECT_EQ(second.Shown.pixel(4, 4), rgb(248, 0, 0));
}

TEST_F(ImageTypesTest, AStoredIndexBeyondTheListIsClampedAndADeletedImageReadsBlack) {
    image();
    ImagexInstance& grey = imageOf(std::vector<std::int32_t>(kSide * kSide, rgb(248, 248, 248)));
    ImgOutInstance& o = make<ImgOut>(TypeId::ImgOut);
    o.chooseAttribute(2);
    EXPECT_EQ(step(o, {1, 1, 127, 0}), 0) << "Image 1 has no picture";
    // PatchStore writes the fields into the record, which is then edited and read back by
    // PatchChange.
    o.PatchStore();
    o.rec().ImageIndex[0] = 9;
    o.PatchChange();
    // The index 9 is clamped to the last Image, 1, the grey one, whose attribute 2 reads 124.
    EXPECT_EQ(o.Image, 1);
    EXPECT_EQ(step(o, {2, kHeld}), 124);
    o.rec().Attribute[0] = 40;
    o.PatchChange();
    EXPECT_EQ(step(o, {3, kHeld}), 0) << "an attribute outside the list gives 0";

    o.chooseAttribute(2);
    // Unloading frees the slot but keeps the Image list length at 2.
    type<Imagex>(TypeId::Imagex).Unload(grey.mID);
    EXPECT_EQ(o.imageCount(), 2) << "a free slot keeps its entry";
    EXPECT_EQ(step(o, {4, kHeld}), 0);
}

template <class R>
std::vector<std::uint8_t> bytesOf(R r) {
    std::vector<std::uint8_t> out;
    RecordWriter writer(out);
    r.visit(writer);
    return out;
}

TEST_F(ImageTypesTest, RecordsTakeTheirSlotsFixedBytesAndPicturesSurviveAReload) {
    EXPECT_EQ(bytesOf(Imagex::Record{}).size(), 35222u);
    EXPECT_EQ(bytesOf(ImgOut::Record{}).size(), 2580u);

    ImagexInstance& pictured = imageOf(distinct());
    image();  // never takes a picture
    pictured.setDot(true);
    // Bytes in Reserved are set so the reload can show they are kept.
    pictured.rec().Reserved[200] = 3;
    ImgOutInstance& o = make<ImgOut>(TypeId::ImgOut);
    o.chooseImage(1);
    o.chooseAttribute(11);
    o.rec().Reserved[127] = 4;
    // Instance state is flushed into the records before the patch image is taken.
    lists.PatchStoreAll();
    const std::vector<std::int32_t> p = pixelsOf(pictured);

    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    // A second save after a reload is byte-identical, so the round trip is stable.
    EXPECT_EQ(*patchImage(engine), saved);

    Imagex& images = type<Imagex>(TypeId::Imagex);
    EXPECT_EQ(pixelsOf(*images.at(0)), p);
    EXPECT_EQ(images.at(0)->Shown.Pixels[77], p[77]);
    EXPECT_TRUE(images.at(0)->dotOn());
    EXPECT_EQ(images.Recs[0].Reserved[200], 3);
    // The Image that never took a picture stays without one and shows the design picture.
    EXPECT_FALSE(images.at(1)->hasPicture());
    EXPECT_EQ(images.at(1)->Shown.Pixels, ImagexInstance::designPicture().Pixels);
    ImgOutInstance& loaded = *type<ImgOut>(TypeId::ImgOut).at(0);
    EXPECT_EQ(loaded.Image, 1);
    EXPECT_EQ(loaded.Attribute, 11);
    EXPECT_EQ(loaded.rec().Reserved[127], 4);
}

}  // namespace
}  // namespace veltmark
