/*
 * Declares MulAdd, a three-input type whose update multiplies the first two inputs, adds the third
 * and hands the sum to CappedFrame for capping and the lamp.
 */
#pragma once
#include "modules/math/MathFrame.h"

namespace veltmark {

// A x B + C, capped at 127.
class MulAddInstance final : public CappedFrame<InputsRecord<3>> {
public:
    using CappedFrame::CappedFrame;

    enum Input { kA, kB, kC };
    static constexpr InputDecl kInputs[] = {
        {kA, "x", " Input 1", "Value to be multiplied", 0},
        {kB, "x", " Input 2", "Value to be multiplied", 1},
        {kC, "+", " Input 3", "Value to add to product", 2},
    };

    // E.g. 10 x 13 + 5 = 135 goes out as 127 with Ovr lit; 10 x 12 + 7 = 127 goes out as 127 with
    // it dark.
    void UpdateModule() override { sendCapped(input(kA) * input(kB) + input(kC)); }
};

using MulAdd = ModuleType<MulAddInstance>;

}  // namespace veltmark
