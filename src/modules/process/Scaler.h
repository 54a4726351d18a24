/*
 * Declares the scaler type, which sends Value × Scale% + Offset from its three inputs, only when
 * the result changes.
 */
#pragma once
#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

// Value x Scale% + Offset, all three from inputs.
class ScalerInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be scaled", 0},
        {kScale, "Scl%", " Scale", "Scale: % of input to be sent to output", 1},
        {kOffset, "Ofst", " Offser", "Offset: amount to add  to adjusted input", 2},
    };

    // Value 100, Scale 50, Offset 10 gives 60; Value 127, Scale 100, Offset 20 gives 147, sent as
    // 127.
    void UpdateModule() override { sendOnChange(process::scaled(input(kValue), input(kScale), input(kOffset))); }
};

using Scaler = ModuleType<ScalerInstance>;

}  // namespace veltmark
