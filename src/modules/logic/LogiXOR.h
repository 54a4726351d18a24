#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// The bitwise exclusive Or of two values: against 127 it gives 127 minus the other input.
class LogiXORInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    static constexpr InputDecl kInputs[] = {
        {0, "In-1", " Input 1", "Value to be XORd", 0},
        {1, "In-2", " Input 2", "Value to be XORd", 1},
    };

    void UpdateModule() override { sendOnChange(input(0) ^ input(1)); }
};

using LogiXOR = ModuleType<LogiXORInstance>;

}  // namespace veltmark
