#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// Num2G: 127 while the input is non-zero, whatever its size, else 0.
class LogiNE0Instance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;

    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {0, "In", " Input", "Nz sends 127 to output; 0 sends 0 to output", 0},
    };

    void UpdateModule() override { sendOnChange(logic::gate(input(0) != 0)); }
};

using LogiNE0 = ModuleType<LogiNE0Instance>;

}  // namespace veltmark
