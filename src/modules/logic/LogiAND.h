#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// The bitwise And of two values: with gates of 0 and 127 a logic AND.
class LogiANDInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    static constexpr InputDecl kInputs[] = {
        {0, "In-1", " Input 1", "Value to be ANDed", 0},
        {1, "In-2", " Input 2", "Value to be ANDed", 1},
    };

    void UpdateModule() override { sendOnChange(input(0) & input(1)); }
};

using LogiAND = ModuleType<LogiANDInstance>;

}  // namespace veltmark
