#pragma once
#include "modules/events/EventFrame.h"

namespace veltmark {

// Sample and hold: at each rise of the gate from 0 the value input is copied out, every sample written.
class SampleInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kGate, kValue };
    static constexpr InputDecl kInputs[] = {
        {kGate, "Strb", " Gate", "Sample strobe: 0 to NZ transition causes new sample", 0},
        {kValue, "Value", " Value", "Value to be sampled", 1},
    };

    void UpdateModule() override {
        if (gate_.rises(input(kGate))) send(input(kValue));
    }

private:
    ClockEdge gate_ = ClockEdge::unarmed();
};

using Sample = ModuleType<SampleInstance>;

}  // namespace veltmark
