#pragma once
#include <cstdint>

#include "engine/ScaleQuantizers.h"
#include "modules/InputFrame.h"

namespace veltmark {

// Moves a note onto the scale its Scale input numbers (1..8); other numbers pass the note through.
class QscaleInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kScale };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input 1", "Value to be quantized to a scale", 0},
        {kScale, "Scale", " Input 2",
         "Quantize scale: 0=none, 1=Maj, 2=Min, 3=Pent, 4=Whole, 5=Fifths, 6=Ocatves, 7=Maj Triad, 8 = Min Triad, "
         ">8=none.",
         1},
    };

    void UpdateModule() override {
        sendOnChange(static_cast<std::uint8_t>(QuantizeToScale(input(kValue), input(kScale))));
    }
};

using Qscale = ModuleType<QscaleInstance>;

}  // namespace veltmark
