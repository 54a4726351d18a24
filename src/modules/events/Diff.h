#pragma once
#include <cstdlib>

#include "modules/InputFrame.h"

namespace veltmark {

// The size of the input's most recent change; it holds while the input stays put.
class DiffInstance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Change in this input -> output", 0},
    };

    void UpdateModule() override {
        const int x = input(kValue);
        if (x != lastIn_) {
            change_ = std::abs(x - lastIn_);
            lastIn_ = x;
        }
        sendOnChange(static_cast<std::uint8_t>(change_));
    }

private:
    int lastIn_ = 0;
    int change_ = 0;
};

using Diff = ModuleType<DiffInstance>;

}  // namespace veltmark
