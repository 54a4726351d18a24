#pragma once
#include <cstdint>

// The three forms of a colour that the fractal and picture code use: the 24-bit colour the frames draw
// (red + 256 green + 65536 blue), hue, saturation and lightness on a 0..240 scale, and the 15-bit colour
// (5 bits each of red, green and blue) in which pictures are kept. None of these keeps state.
namespace veltmark {

struct HlsColor {
    std::int16_t Hue = 0;
    std::int16_t Sat = 0;
    std::int16_t Lum = 0;

    friend bool operator==(const HlsColor&, const HlsColor&) = default;
};

namespace Colorx {

constexpr std::int16_t ColorRed(std::int32_t colour) { return static_cast<std::int16_t>(colour & 255); }
constexpr std::int16_t ColorGreen(std::int32_t colour) { return static_cast<std::int16_t>((colour & 65280) / 256); }
constexpr std::int16_t ColorBlue(std::int32_t colour) { return static_cast<std::int16_t>((colour & 16711680) / 65536); }

void RgbToHls(HlsColor& out, std::int32_t colour);
std::int32_t HlsToRgb(const HlsColor& hls);
// One channel of HlsToRgb: the level at `hue` between the two lightness bounds.
double HueToRgb(double m1, double m2, double hue);
// The grey of the colour's lightness.
std::int32_t ShiftHls(std::int32_t colour);

}  // namespace Colorx

// 24-bit to 15-bit: the top five bits of each component.
std::int16_t RgbTo15(std::int32_t colour);
// 15-bit to 24-bit: each component's low three bits are 0.
std::int32_t Rgb15To24(std::int16_t colour);

}  // namespace veltmark
