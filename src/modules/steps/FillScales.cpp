#include "modules/steps/FillScales.h"

#include <algorithm>

#include "modules/steps/FillRandomSource.h"

namespace veltmark {

const std::array<FillScaleOption, kFillScaleOptionCount> kFillScaleOptions = {{
    {"Major", "Adjust to Major Scale", false, {0, 0, 2, 4, 4, 5, 7, 7, 7, 9, 9, 11}},
    {"Minor", "Adjust to Minor Scale", false, {0, 0, 2, 3, 3, 5, 7, 7, 7, 9, 9, 11}},
    {"Pentatonic", "Adjust to Pentatonic Scale", false, {1, 1, 3, 3, 3, 6, 6, 8, 8, 10, 10, 10}},
    {"WholeTone", "Adjust to Whole Tone Scale", false, {0, 0, 2, 4, 4, 5, 7, 7, 9, 9, 9, 11}},
    {"8ve/5ths", "Adjust to Octave/Fifths", false, {0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 0, 0}},
    {"Jitter", "Add Random Jitter", true, {}},
    {"Min Triad", "Adjust to minor triads: 0, 3, 7", false, {0, 0, 0, 3, 3, 3, 7, 7, 7, 7, 0, 0}},
    {"Maj Triad", "Adjust to major triads: 0, 4, 7", false, {0, 0, 0, 4, 4, 4, 7, 7, 7, 7, 0, 0}},
}};

int QuantizeValue(std::uint8_t v, int option, FillRandomSource& random) {
    if (option < 0 || option >= kFillScaleOptionCount) return 0;
    const FillScaleOption& scale = kFillScaleOptions[option];
    if (scale.jitter) return std::clamp(v + random.between(-2, 2), 0, 127);
    return v - v % 12 + scale.classMap[v % 12];
}

}  // namespace veltmark
