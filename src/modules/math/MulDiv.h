#pragma once
#include "engine/BasicMath.h"
#include "modules/math/MathFrame.h"

namespace veltmark {

// A x B / D rounded to the nearest whole number with halves to even, capped at 127; a divisor of 0 counts
// as 1. The rounding is done on whole numbers, so it never depends on a floating-point mode.
class MulDivInstance final : public CappedFrame<InputsRecord<3>> {
public:
    using CappedFrame::CappedFrame;

    enum Input { kA, kB, kD };
    static constexpr InputDecl kInputs[] = {
        {kA, "x", " Input 1", "Value to be multiplied", 0},
        {kB, "x", " Input 2", "Value to be multiplied", 1},
        {kD, "/", " Input 3", "Value to divide product by", 2},
    };

    void UpdateModule() override {
        const int divisor = input(kD);
        sendCapped(basic::divideHalfEven(input(kA) * input(kB), divisor == 0 ? 1 : divisor));
    }
};

using MulDiv = ModuleType<MulDivInstance>;

}  // namespace veltmark
