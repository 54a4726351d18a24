#pragma once
// The arithmetic of the process types, apart from their instances so that its rounding tests without an
// engine. Single-precision steps are kept where they decide a result: a product that lands near a half
// rounds the way the stored patches were made to sound.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/BasicMath.h"
#include "engine/DurationTables.h"

namespace veltmark::process {

inline constexpr int kTop = 127;

// Bounds: the value within [lower, upper]; where the bounds cross, the lower one wins.
constexpr std::uint8_t bounded(std::uint8_t value, std::uint8_t upper, std::uint8_t lower) {
    return std::max(std::min(value, upper), lower);
}

// A percentage as a factor, in single precision.
constexpr float percentFactor(int percent) { return basic::toSingle(percent / 100.0); }

// Level: the input scaled by the level factor in single precision, rounded half to even, plus the offset,
// within 0..127.
constexpr std::uint8_t leveled(std::uint8_t x, float factor, int offset) {
    const float scaled = static_cast<float>(x) * factor;
    return static_cast<std::uint8_t>(std::clamp(basic::toInteger(scaled) + offset, 0, kTop));
}

// Scale: value x scale% + offset, computed in double and rounded to single once; above 127 gives 127.
constexpr std::uint8_t scaled(std::uint8_t value, std::uint8_t scale, std::uint8_t offset) {
    const double f = percentFactor(scale);
    const float x = basic::toSingle(value * f + offset);
    if (x > kTop) return kTop;
    return static_cast<std::uint8_t>(basic::toInteger(x));
}

// Octave: the note folded into range+1 octaves from 0 (ten at most), keeping its pitch class, plus the
// offset; above 127 gives 127.
constexpr std::uint8_t folded(std::uint8_t value, std::uint8_t range, std::uint8_t offset) {
    const int octaves = std::min(range + 1, 10);
    const int out = offset + value % 12 + 12 * (value / 12 % octaves);
    return static_cast<std::uint8_t>(std::min(out, kTop));
}

// Mixer: a level or mix percentage is used up to 100; only a foreign file stores more.
inline constexpr int kMixMaxPercent = 100;
constexpr float mixFactor(int percent) { return percentFactor(std::min(percent, kMixMaxPercent)); }

// The weighted sum of the inputs, input by input in single precision, scaled by the mix and rounded half
// to even; above 127 gives 127.
constexpr std::uint8_t mixed(const std::array<std::uint8_t, 4>& inputs, const std::array<float, 4>& levels,
                             float mix) {
    float sum = static_cast<float>(inputs[0]) * levels[0];
    for (std::size_t k = 1; k < inputs.size(); ++k) sum = static_cast<float>(inputs[k]) * levels[k] + sum;
    return static_cast<std::uint8_t>(std::min<int>(basic::toInteger(sum * mix), kTop));
}

// XNote: the input 0..29 picks a length by ascending length; 30 and up pick the eighth.
inline constexpr int kXNoteLengths = 30;
inline constexpr int kXNoteBeyond = 7;
constexpr const DurationMenuEntry& noteLength(std::uint8_t x) {
    return kDurationMenu[kDurationMenuOrder[x < kXNoteLengths ? x : kXNoteBeyond]];
}

}  // namespace veltmark::process
