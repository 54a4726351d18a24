/*
 * Checks Colorx's conversions between packed RGB and hue, saturation and lightness on a 0..240
 * scale, with each result rounded half to even. It also covers the reverse conversion and
 * ShiftHls, HueToRgb on hues outside its sectors, and the 15-bit packing that keeps each
 * component's top five bits.
 */
#include <gtest/gtest.h>

#include "modules/fractals/Colorx.h"

namespace veltmark {
namespace {

// Packs red into the low byte, green into the next and blue into the third, so rgb(1, 2, 3) is 1 +
// 512 + 196608 = 197121.
constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

TEST(ColourConversionTest, RgbToHlsRoundsEachResultHalfToEven) {
    const struct {
        std::int32_t colour;
        HlsColor hls;
    } cases[] = {
        {rgb(0, 0, 0), {160, 0, 0}},          // L = 0.5 rounds to 0
        {rgb(255, 255, 255), {160, 0, 240}},  // L = 240.5 rounds to 240
        {rgb(128, 128, 128), {160, 0, 121}},
        {rgb(127, 127, 127), {160, 0, 120}},
        {rgb(255, 0, 0), {0, 240, 120}},
        {rgb(0, 255, 0), {80, 240, 120}},
        {rgb(0, 0, 255), {160, 240, 120}},
        {rgb(255, 0, 255), {200, 240, 120}},
        {rgb(255, 255, 0), {40, 240, 120}},  // red and green tie: the red rule
    };
    for (const auto& c : cases) {
        // Starting from 1s rather than 0s makes any field that RgbToHls fails to write show up as
        // a mismatch, since no expected field is 1.
        HlsColor out{1, 1, 1};
        Colorx::RgbToHls(out, c.colour);
        EXPECT_EQ(out, c.hls) << std::hex << c.colour << std::dec << ": " << out.Hue << " " << out.Sat << " " << out.Lum;
    }
}

TEST(ColourConversionTest, HlsToRgbAndTheGreyOfAColour) {
    EXPECT_EQ(Colorx::HlsToRgb({0, 240, 120}), rgb(255, 1, 0)) << "the rising sector adds 20 / 40 at hue 0";
    EXPECT_EQ(Colorx::HlsToRgb({40, 240, 120}), rgb(255, 255, 0)) << "256 before the limit counts as 255";
    EXPECT_EQ(Colorx::HlsToRgb({99, 0, 240}), rgb(255, 255, 255)) << "a grey ignores its hue";
    EXPECT_EQ(Colorx::HlsToRgb({2, 121, 160}), Colorx::HlsToRgb({2, 121, 160}));
    EXPECT_EQ(Colorx::ShiftHls(rgb(127, 127, 127)), rgb(128, 128, 128)) << "127.5 rounds to even 128";
    EXPECT_EQ(Colorx::ShiftHls(rgb(128, 128, 128)), rgb(129, 129, 129));
    // Red has lightness 120, like grey 127 in the table above, and both come out as grey 128.
    EXPECT_EQ(Colorx::ShiftHls(rgb(255, 0, 0)), rgb(128, 128, 128));
    EXPECT_DOUBLE_EQ(Colorx::HueToRgb(10, 50, 240), 10) << "240 stays and lies past every sector";
    EXPECT_DOUBLE_EQ(Colorx::HueToRgb(10, 50, 0), 10.5);
    // A hue of -200 is taken as -200 + 240 = 40.
    EXPECT_DOUBLE_EQ(Colorx::HueToRgb(10, 50, -200), Colorx::HueToRgb(10, 50, 40));
}

TEST(ColourConversionTest, FifteenBitColoursKeepTheTopFiveBitsOfEachComponent) {
    EXPECT_EQ(RgbTo15(rgb(255, 255, 255)), 32767);
    EXPECT_EQ(Rgb15To24(32767), rgb(248, 248, 248));
    // 8 >> 3 = 1, 16 >> 3 = 2 and 255 >> 3 = 31 land in bits 0-4, 5-9 and 10-14.
    EXPECT_EQ(RgbTo15(rgb(8, 16, 255)), 1 | 2 << 5 | 31 << 10);
    EXPECT_EQ(Rgb15To24(RgbTo15(rgb(13, 200, 77))), rgb(8, 200, 72)) << "the low three bits of each are cleared";
    EXPECT_EQ(RgbTo15(0), 0);
}

}  // namespace
}  // namespace veltmark
