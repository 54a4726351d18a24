#pragma once
#include "modules/InputFrame.h"

namespace veltmark {

// Its input unchanged, under a name and bus address of its own: modules connected to it follow whatever
// source it is connected to in the current snapshot.
class UnityInstance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;

    enum Input { kInput };
    static constexpr InputDecl kInputs[] = {
        {kInput, "", " Input", "Value goes to output unchanged", 0},
    };

    void UpdateModule() override { sendOnChange(input(kInput)); }
};

using Unity = ModuleType<UnityInstance>;

}  // namespace veltmark
