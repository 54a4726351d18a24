/*
 * Adds three inputs and hands the sum to CappedFrame's sendCapped.
 */
#pragma once
#include "modules/math/MathFrame.h"

namespace veltmark {

// The sum of its three inputs, capped at 127.
class AddInstance final : public CappedFrame<InputsRecord<3>> {
public:
    using CappedFrame::CappedFrame;

    // Input indices. kInputs gives each one its caption row, 0 to 2.
    enum Input { kInput1, kInput2, kInput3 };
    static constexpr InputDecl kInputs[] = {
        {kInput1, "", " Input 1", "Value to be added", 0},
        {kInput2, "", " Input 2", "Value to be added", 1},
        {kInput3, "", " Input 3", "Value to be added", 2},
    };

    // The sum is formed in int. For example, 100 + 50 + 0 = 150 reaches sendCapped whole and is
    // cut down there.
    void UpdateModule() override { sendCapped(input(kInput1) + input(kInput2) + input(kInput3)); }
};

using Add = ModuleType<AddInstance>;

}  // namespace veltmark
