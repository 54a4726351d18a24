/*
 * Reads the Delay line that TapIndex picks, at the tap's own delay; Form_Load must run before any
 * update, since it sets the lines.
 */
#include "modules/events/DLTap.h"

namespace veltmark {

int DLTapInstance::choices() const { return delay_->HasInstances() ? delay_->slotCount() : 1; }

void DLTapInstance::choose(int entry) {
    if (entry >= 0 && entry < choices()) TapIndex = static_cast<std::uint8_t>(entry);
}

void DLTapInstance::Form_Load() {
    delay_ = engine_.type(TypeId::Delay);
    lines_ = &engine_.state<DelayLines>();
}

// Masking keeps a stored TapIndex above 127 within the 128 lines.
void DLTapInstance::UpdateModule() { sendOnChange(lines_->Lines[TapIndex & 127].at(input(kTime))); }

}  // namespace veltmark
