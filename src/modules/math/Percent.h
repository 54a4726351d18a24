#pragma once
#include "engine/BasicMath.h"
#include "modules/InputFrame.h"

namespace veltmark {

// Its first input taken in percent by its second, truncated and limited to 127; it has no lamp.
class PercentInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kIn, kPercent };
    static constexpr InputDecl kInputs[] = {
        {kIn, "In", " Input 1", "Value to be modified", 0},
        {kPercent, "%", " Input 2", "Percent of input to go to output", 1},
    };

    void UpdateModule() override {
        sendOnChange(static_cast<std::uint8_t>(basic::clampTo7Bits(input(kIn) * input(kPercent) / 100)));
    }
};

using Percent = ModuleType<PercentInstance>;

}  // namespace veltmark
