#pragma once
#include <cstdint>

#include "engine/RecordHead.h"
#include "engine/TypeId.h"

namespace veltmark {

class Engine;

// What the module status dialog hands back: the chosen priority option (0..6, the stored passes 0 and 1
// swapped, see NibbleMap), the on state, and whether the instance is to be deleted.
struct ModuleStatus {
    std::int16_t option = 0;
    bool enabled = true;
    bool remove = false;
};

// The status an instance shows in the dialog: the option of its stored priority and its on state.
ModuleStatus currentStatus(const ModuleRecordHead& head);
// The status picture of an instance: 1..7 for the option + 1 while on, 9 while off.
int statusImage(const ModuleRecordHead& head);
// Applies a status the dialog returned to the live instance `index` of `type` (engine lock held). A change
// of priority or on state marks the patch changed; a deletion removes the instance.
void applyModuleStatus(Engine& engine, TypeId type, int index, const ModuleStatus& status);

}  // namespace veltmark
