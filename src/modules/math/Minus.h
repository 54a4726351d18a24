#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// The borrows of the Minus instances, by instance index, for the Carry modules: what the last difference
// of that Minus went below 0 by, or 0. An entry outlives its Minus until a new one takes the index; the
// whole table is cleared with the patch, so no borrow of another patch is ever read.
struct MinusCarry {
    std::array<std::uint8_t, kMaxInstances> Borrow{};

    void patchCleared() { Borrow.fill(0); }
};

// Input 1 minus input 2; a difference below 0 goes out as 0, its borrow into MinusCarry, and lights "Cy".
class MinusInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;
    using FamilyState = MinusCarry;

    enum Input { kMinuend, kSubtrahend };
    static constexpr InputDecl kInputs[] = {
        {kMinuend, "", " Input 1", "Value to be subtracted from", 0},
        {kSubtrahend, "", " Input 2", "value to subtract from top input", 1},
    };
    static constexpr OutputShown kShows = OutputShown::BoxAndLamp;
    static constexpr const char* kLampCaption = "Cy";

    // A new or loaded Minus starts with no borrow, whatever an earlier one of its index left.
    void Form_Load() override;
    void UpdateModule() override;

private:
    MinusCarry* carry_ = nullptr;
};

using Minus = ModuleType<MinusInstance>;

}  // namespace veltmark
