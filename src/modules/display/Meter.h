#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// Meter: four inputs shown as four level bars. A bar takes a new value only when its input changed, and
// an instance switched off keeps its bars as they stand.
class MeterInstance final : public InputFrame<InputsRecord<4>> {
public:
    using InputFrame::InputFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "Input to display", 0},
                                            {1, "", " Input 2", "Input to display", 1},
                                            {2, "", " Input 3", "Input to display", 2},
                                            {3, "", " Input 4", "Input to display", 3}};

    std::array<std::uint8_t, 4> LastShown{};  // what each bar shows

    void UpdateModule() override {
        for (int k = 0; k < 4; ++k) LastShown[k] = input(k);
    }
};
using Meter = ModuleType<MeterInstance>;

}  // namespace veltmark
