/*
 * Declares the bounds type: three inputs, and each update sends the clamped value only when it
 * changes.
 */
#pragma once
#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

// Keeps its value between its High and Low inputs.
class BoundsInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kUpper, kLower };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be bounded", 0},
        {kUpper, "High", " Upper", "Upper limit", 1},
        {kLower, "Low", " Lower", "Lower limit", 2},
    };

    // When High is below Low, Low wins: value 50, High 10, Low 20 gives min(50, 10) = 10, then
    // max(10, 20) = 20.
    void UpdateModule() override { sendOnChange(process::bounded(input(kValue), input(kUpper), input(kLower))); }
};

using Bounds = ModuleType<BoundsInstance>;

}  // namespace veltmark
