#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

class FillRandomSource;

// One of the editor's scale options: how "Quantize" and "Make" move a value.
struct FillScaleOption {
    const char* caption;
    const char* tooltip;
    bool jitter;                             // moves each value by -2..2 instead of mapping its class
    std::array<std::uint8_t, 12> classMap;   // pitch class -> class within the same octave
};

inline constexpr int kFillScaleOptionCount = 8;
extern const std::array<FillScaleOption, kFillScaleOptionCount> kFillScaleOptions;

// v moved by scale option `option`; an unknown option gives 0. Near the top of the byte range a class map
// can lift a value past 127 (127 becomes 128 in the pentatonic scale): callers decide what that means.
int QuantizeValue(std::uint8_t v, int option, FillRandomSource& random);

}  // namespace veltmark
