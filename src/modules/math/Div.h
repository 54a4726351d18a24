/*
 * Divides its first input by its second and sends the quotient only when it changes.
 */
#pragma once
#include "modules/InputFrame.h"

namespace veltmark {

// The whole-number quotient of its inputs; a divisor of 0 gives 0.
class DivInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    // Input indices. kInputs places them on rows 0 and 1.
    enum Input { kNumerator, kDivisor };
    static constexpr InputDecl kInputs[] = {
        {kNumerator, "Num", " Numerator", "Numerator", 0},
        {kDivisor, "Div", " Divisor", "Divisor", 1},
    };

    void UpdateModule() override {
        const int divisor = input(kDivisor);
        // Integer division truncates, so 100 / 3 = 33. The cast keeps the result's low byte.
        sendOnChange(static_cast<std::uint8_t>(divisor == 0 ? 0 : input(kNumerator) / divisor));
    }
};

using Div = ModuleType<DivInstance>;

}  // namespace veltmark
