/*
 * Converts colours between packed 24-bit RGB, HLS on a 0..240 scale, and 15-bit RGB. RgbToHls gets
 * lightness from the sum of the largest and smallest component, saturation from their difference,
 * and hue from which component is largest. HlsToRgb reverses this through two bounds, m1 and m2,
 * and reads each channel with HueToRgb at hue offsets of +80, 0 and −80, a third of the circle.
 * ShiftHls sends a colour through both conversions to reach its grey. The 15-bit functions only
 * move bit fields.
 */
#include "modules/fractals/Colorx.h"

#include <algorithm>

#include "engine/BasicMath.h"
#include "platform/BitsAndColours.h"

namespace veltmark {
namespace {

constexpr double kHlsMax = 240;
constexpr double kRgbMax = 255;
// The hue given to greys, whose hue has no meaning.
constexpr double kGreyHue = 160;

std::int16_t nearest(double x) { return basic::toInteger(x); }

}  // namespace

namespace Colorx {

// Every step is in double and every division a true one; only the three results are rounded.
void RgbToHls(HlsColor& out, std::int32_t colour) {
    const double r = ColorRed(colour), g = ColorGreen(colour), b = ColorBlue(colour);
    const double cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    const double sum = cMax + cMin, delta = cMax - cMin;
    // Adding kRgbMax adds a half step before rounding; for example, (200,100,0) gives 200·120/255
    // + 0.5 ≈ 94.6, so lightness is 95.
    const double l = (sum * kHlsMax + kRgbMax) / (2 * kRgbMax);
    double h = kGreyHue, s = 0;
    if (cMax != cMin) {
        // (200,100,0) has lightness at most 120, so it uses the sum: (200·240 + 0.5)/200 ≈ 240.
        s = l <= kHlsMax / 2 ? (delta * kHlsMax + 0.5) / sum : (delta * kHlsMax + 0.5) / (2 * kRgbMax - sum);
        // 40 is one sixth of the hue circle; for (200,100,0), rd ≈ 0, gd ≈ 20 and bd ≈ 40, so
        // red's rule gives a hue of 20.
        const double rd = (40 * (cMax - r) + 0.5) / delta;
        const double gd = (40 * (cMax - g) + 0.5) / delta;
        const double bd = (40 * (cMax - b) + 0.5) / delta;
        // Where red and green tie for the top, the red rule wins.
        if (r == cMax)
            h = bd - gd;
        else if (g == cMax)
            h = 80 + rd - bd;
        else
            h = 160 + gd - rd;
        // A negative hue, with red on top and blue above green, wraps once into 0..240.
        if (h < 0) h += kHlsMax;
    }
    out = {nearest(h), nearest(s), nearest(l)};
}

double HueToRgb(double m1, double m2, double hue) {
    // A single wrap is enough for the ±80 offsets taken from a hue in 0..240.
    if (hue < 0)
        hue += kHlsMax;
    else if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < 40) return m1 + ((m2 - m1) * hue + 20) / 40;
    if (hue < 120) return m2;
    if (hue < 160) return m1 + ((160 - hue) * (m2 - m1) + 20) / 40;
    return m1;
}

std::int32_t HlsToRgb(const HlsColor& hls) {
    const double h = hls.Hue, s = hls.Sat, l = hls.Lum;
    int red, green, blue;
    if (s == 0) {
        red = green = blue = nearest(l * kRgbMax / kHlsMax);
    } else {
        // m2 is the upper bound and m1 is its mirror below the lightness.
        const double m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + 0.5) / kHlsMax : (l + s) - (l * s + 0.5) / kHlsMax;
        const double m1 = 2 * l - m2;
        // Each level is scaled to 0..255 with a half step added before rounding.
        const auto channel = [&](double hue) { return nearest((HueToRgb(m1, m2, hue) * kRgbMax + 0.5) / kHlsMax); };
        red = channel(h + 80);
        green = channel(h);
        blue = channel(h - 80);
    }
    const auto limit = [](int c) { return std::clamp(c, 0, 255); };
    // Clamping keeps rounding overshoot within a byte; red goes in the low byte.
    return limit(red) + 256 * limit(green) + 65536 * limit(blue);
}

std::int32_t ShiftHls(std::int32_t colour) {
    HlsColor hls;
    RgbToHls(hls, colour);
    // Zero saturation sends HlsToRgb through its grey branch.
    hls.Hue = static_cast<std::int16_t>(kGreyHue);
    hls.Sat = 0;
    return HlsToRgb(hls);
}

}  // namespace Colorx

std::int16_t RgbTo15(std::int32_t colour) {
    // Bits 3–7 of each byte go into the fields at 0–4, 5–9 and 10–14; white becomes 32767.
    return static_cast<std::int16_t>((ShiftRight32(colour, 3) & 31) | (ShiftRight32(colour, 6) & 992) |
                                     (ShiftRight32(colour, 9) & 31744));
}

std::int32_t Rgb15To24(std::int16_t colour) {
    // 32767 becomes 248 in each component.
    return ShiftLeft32(colour & 31, 3) | ShiftLeft32(colour & 992, 6) | ShiftLeft32(colour & 31744, 9);
}

}  // namespace veltmark
