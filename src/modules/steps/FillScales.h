#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

class FillRandomSource;

// One of the editor's scale options: how "Quantize" and "Make" move a value.
struct FillScaleOption {
    const char* caption;
    const char* tooltip;
    int (*quantize)(int);  // the scale quantizer; none for Jitter, which moves each value by -2..2
};

inline constexpr int kFillScaleOptionCount = 8;
extern const std::array<FillScaleOption, kFillScaleOptionCount> kFillScaleOptions;

// v moved by scale option `option`, within 0..127; an unknown option gives 0.
int QuantizeValue(std::uint8_t v, int option, FillRandomSource& random);

}  // namespace veltmark
