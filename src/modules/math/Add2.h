/*
 * Adds two inputs and hands the sum to CappedFrame's sendCapped.
 */
#pragma once
#include "modules/math/MathFrame.h"

namespace veltmark {

// The sum of its two inputs, capped at 127.
class Add2Instance final : public CappedFrame<InputsRecord<2>> {
public:
    using CappedFrame::CappedFrame;

    // Input indices. kInputs places them on rows 0 and 1.
    enum Input { kInput1, kInput2 };
    static constexpr InputDecl kInputs[] = {
        {kInput1, "", " Input 1", "Value to be added", 0},
        {kInput2, "", " Input 2", "Value to be added", 1},
    };

    // Summed in int, so 90 + 60 = 150 reaches sendCapped whole.
    void UpdateModule() override { sendCapped(input(kInput1) + input(kInput2)); }
};

using Add2 = ModuleType<Add2Instance>;

}  // namespace veltmark
