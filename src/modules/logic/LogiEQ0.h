#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// NOT: 127 while the input is 0, else 0. A new one writes 127 on its first update, its output starting at 0.
class LogiEQ0Instance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;

    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {0, "In", " Input", "NZ sends 0 to output; 0 sends 127 to output", 0},
    };

    void UpdateModule() override { sendOnChange(logic::gate(input(0) == 0)); }
};

using LogiEQ0 = ModuleType<LogiEQ0Instance>;

}  // namespace veltmark
