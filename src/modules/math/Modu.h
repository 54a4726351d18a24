#pragma once
#include "modules/InputFrame.h"

namespace veltmark {

// The remainder of its first input divided by its second; a divisor of 0 gives 0.
class ModuInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kNumerator, kDivisor };
    static constexpr InputDecl kInputs[] = {
        {kNumerator, "Num", " Numerator", "Numerator", 0},
        {kDivisor, "Div", " Divisor", "divisor: output is remainder, range of 0 to 1 less than this value", 1},
    };

    void UpdateModule() override {
        const int divisor = input(kDivisor);
        sendOnChange(static_cast<std::uint8_t>(divisor == 0 ? 0 : input(kNumerator) % divisor));
    }
};

using Modu = ModuleType<ModuInstance>;

}  // namespace veltmark
