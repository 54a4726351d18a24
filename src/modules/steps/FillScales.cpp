/*
 * Lists the editor's eight scale options and applies one of them to a value. Each entry pairs a
 * caption and a tooltip with an engine quantizer, and QuantizeValue dispatches on the option's
 * index.
 */
#include "modules/steps/FillScales.h"

#include <algorithm>

#include "engine/ScaleQuantizers.h"
#include "modules/steps/FillRandomSource.h"

namespace veltmark {

const std::array<FillScaleOption, kFillScaleOptionCount> kFillScaleOptions = {{
    {"Major", "Adjust to Major Scale", QuantizeMajor},
    {"Minor", "Adjust to Minor Scale", QuantizeMinor},
    {"Pentatonic", "Adjust to Pentatonic Scale", QuantizePentatonic},
    {"WholeTone", "Adjust to Whole Tone Scale", QuantizeWhole},
    {"8ve/5ths", "Adjust to Octave/Fifths", QuantizeFifths},
    {"Jitter", "Add Random Jitter", nullptr},
    {"Min Triad", "Adjust to minor triads: 0, 3, 7", QuantizeMinorTriad},
    {"Maj Triad", "Adjust to major triads: 0, 4, 7", QuantizeMajorTriad},
}};

int QuantizeValue(std::uint8_t v, int option, FillRandomSource& random) {
    if (option < 0 || option >= kFillScaleOptionCount) return 0;
    const FillScaleOption& scale = kFillScaleOptions[option];
    // Jitter has no quantizer. It adds a draw of -2..2 and clamps the sum, so a value of 1 with a
    // draw of -2 gives 0.
    if (!scale.quantize) return std::clamp(v + random.between(-2, 2), 0, 127);
    return scale.quantize(v);
}

}  // namespace veltmark
