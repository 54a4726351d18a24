#pragma once
#include "modules/InputFrame.h"

namespace veltmark {

// The output glides toward the value input by a fixed step per update; a larger slew amount, a smaller step.
class SlewInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kAmount };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be slewed over time", 0},
        {kAmount, "Slew", " Amount", "Slew amount: smaller numbers faster, 0=no slew", 1},
    };

    // Every value is a whole multiple of 1/256 below 128, which single precision holds exactly.
    float Current = 0;

    void UpdateModule() override;
};

using Slew = ModuleType<SlewInstance>;

}  // namespace veltmark
