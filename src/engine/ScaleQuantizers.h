#pragma once
// The scale quantizers: a note moved onto one of eight scales. One table serves the Quantize module, the
// fill editor and the user functions, so a scale moves a note the same way wherever it is applied.
#include <array>
#include <cstdint>

namespace veltmark {

// The pitch-class map of a scale: class p of an octave goes to class M[p] of the same octave; 12 stands
// for the next octave's 0.
using PitchClassMap = std::array<std::uint8_t, 12>;

// The scales by their module number 1..8 (index 0 is scale 1).
inline constexpr std::array<PitchClassMap, 8> kScaleMaps = {{
    {0, 0, 2, 4, 4, 5, 7, 7, 7, 9, 9, 11},       // 1 major
    {0, 0, 2, 3, 3, 5, 7, 7, 7, 9, 9, 11},       // 2 minor
    {1, 1, 3, 3, 3, 6, 6, 8, 8, 10, 10, 10},     // 3 pentatonic
    {0, 0, 2, 4, 4, 5, 7, 7, 9, 9, 9, 11},       // 4 whole
    {0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 0, 0},        // 5 fifths
    {0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12},  // 6 octaves
    {0, 0, 0, 4, 4, 4, 7, 7, 7, 7, 0, 0},        // 7 major triad
    {0, 0, 0, 3, 3, 3, 7, 7, 7, 7, 0, 0},        // 8 minor triad
}};

inline constexpr int kTopNote = 127;

namespace detail {
// The highest note within 0..127 that the scale keeps.
constexpr int topNoteOf(const PitchClassMap& map) {
    for (int n = kTopNote;; --n) {
        const int p = n % 12;
        for (std::uint8_t kept : map)
            if (kept == p) return n;
    }
}

// n (0 or more) moved onto the scale. A note whose scale note lies above 127 gets the scale's highest note
// within 0..127, so the result always fits the bus; the arithmetic is int, so a wider n never wraps.
constexpr int quantizeOn(const PitchClassMap& map, int n) {
    const int moved = n - n % 12 + map[n % 12];
    return moved > kTopNote ? topNoteOf(map) : moved;
}
}  // namespace detail

constexpr int QuantizeMajor(int n) { return detail::quantizeOn(kScaleMaps[0], n); }
constexpr int QuantizeMinor(int n) { return detail::quantizeOn(kScaleMaps[1], n); }
constexpr int QuantizePentatonic(int n) { return detail::quantizeOn(kScaleMaps[2], n); }
constexpr int QuantizeWhole(int n) { return detail::quantizeOn(kScaleMaps[3], n); }
constexpr int QuantizeFifths(int n) { return detail::quantizeOn(kScaleMaps[4], n); }
constexpr int QuantizeOctaves(int n) { return detail::quantizeOn(kScaleMaps[5], n); }
constexpr int QuantizeMajorTriad(int n) { return detail::quantizeOn(kScaleMaps[6], n); }
constexpr int QuantizeMinorTriad(int n) { return detail::quantizeOn(kScaleMaps[7], n); }

// n on scale `scale` by its module number 1..8; scale 0 and every number above 8 leave n as it is.
constexpr int QuantizeToScale(int n, int scale) {
    if (scale < 1 || scale > static_cast<int>(kScaleMaps.size())) return n;
    return detail::quantizeOn(kScaleMaps[scale - 1], n);
}

}  // namespace veltmark
