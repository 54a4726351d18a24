/*
 * Puts out the borrow that a chosen Minus leaves in the Minus family state.
 */
#include "modules/math/Carry.h"

#include "engine/Engine.h"

namespace veltmark {

int CarryInstance::choices() const { return minus_->HasInstances() ? minus_->slotCount() : 1; }

void CarryInstance::choose(int entry) {
    // A pick outside the list is ignored.
    if (entry >= 0 && entry < choices()) Chosen = static_cast<std::uint8_t>(entry);
}

void CarryInstance::Form_Load() {
    minus_ = engine_.type(TypeId::Minus);
    // These pointers must be set before UpdateModule runs, because it dereferences carry_.
    carry_ = &engine_.state<MinusCarry>();
}

void CarryInstance::UpdateModule() {
    // The mask keeps the index within 0 to 127: a stored 130 reads entry 2.
    const std::uint8_t borrow = carry_->Borrow[Chosen & 127];
    // Writes and relights only on a change.
    if (borrow == Out) return;
    Out = borrow;
    writeOutput(borrow);
    Lamp = borrow != 0;
}

}  // namespace veltmark
