#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// 127 for the one update on which its input rises from 0, else 0.
class PulseInstance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;

    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {0, "Strob", " Input", "NZ after 0 generates 1 cycle pulse", 0},
    };

    ClockEdge Strobe = ClockEdge::unarmed();

    void UpdateModule() override { sendOnChange(logic::gate(Strobe.rises(input(0)))); }
};

using Pulse = ModuleType<PulseInstance>;

}  // namespace veltmark
