/*
 * Declares Mult, a two-input type whose update passes the product to CappedFrame, which caps it at
 * 127 and sets the Ovr lamp.
 */
#pragma once
#include "modules/math/MathFrame.h"

namespace veltmark {

// The product of its two inputs, capped at 127.
class MultInstance final : public CappedFrame<InputsRecord<2>> {
public:
    using CappedFrame::CappedFrame;

    enum Input { kInput1, kInput2 };
    static constexpr InputDecl kInputs[] = {
        {kInput1, "", " Input 1", "Value to be multiplied", 0},
        {kInput2, "", " Input 2", "Value to be multiplied", 1},
    };

    // E.g. 12 x 11 = 132 sends 127 and lights the lamp; a 0 on either input sends 0.
    void UpdateModule() override { sendCapped(input(kInput1) * input(kInput2)); }
};

using Mult = ModuleType<MultInstance>;

}  // namespace veltmark
