/*
 * Computes input 1 minus input 2 on each update, sending a difference floored at 0 and keeping the
 * amount below 0 in the engine-wide MinusCarry table under this instance's index for Carry modules
 * to read.
 */
#include "modules/math/Minus.h"

namespace veltmark {

void MinusInstance::Form_Load() {
    // UpdateModule writes through carry_, so it needs this to have run first.
    carry_ = &engine_.state<MinusCarry>();
    carry_->Borrow[mID] = 0;
}

void MinusInstance::UpdateModule() {
    // E.g. 3 - 10 gives -7: borrow 7, output 0, lamp lit; 10 - 3 gives borrow 0, output 7, lamp
    // dark.
    const int difference = input(kMinuend) - input(kSubtrahend);
    const bool borrows = difference < 0;
    carry_->Borrow[mID] = static_cast<std::uint8_t>(borrows ? -difference : 0);
    sendOnChange(static_cast<std::uint8_t>(borrows ? 0 : difference));
    setLamp(borrows);
}

}  // namespace veltmark
