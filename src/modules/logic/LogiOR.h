#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// The bitwise Or of three values; an unconnected input reads 0 and changes nothing.
class LogiORInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    static constexpr InputDecl kInputs[] = {
        {0, "In-1", " Input 1", "Value to be ORd", 0},
        {1, "In-2", " Input 2", "Value to be ORd", 1},
        {2, "In-3", " Input 3", "Value to be ORd", 2},
    };

    void UpdateModule() override { sendOnChange(input(0) | input(1) | input(2)); }
};

using LogiOR = ModuleType<LogiORInstance>;

}  // namespace veltmark
