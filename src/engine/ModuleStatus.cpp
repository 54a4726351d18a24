/*
 * Translates between a record head and the status dialog, and applies a returned status to a live
 * instance.
 */
#include "engine/ModuleStatus.h"

#include "engine/Engine.h"

namespace veltmark {

ModuleStatus currentStatus(const ModuleRecordHead& head) { return {NibbleMap(head.Priority), head.On != 0, false}; }

// An enabled instance whose priority maps to option 2 shows picture 3.
int statusImage(const ModuleRecordHead& head) { return head.On != 0 ? NibbleMap(head.Priority) + 1 : 9; }

void applyModuleStatus(Engine& engine, TypeId id, int index, const ModuleStatus& status) {
    ModuleTypeProcs* type = engine.type(id);
    if (!type || index < 0 || index >= type->slotCount() || !type->head(index).live()) return;
    if (status.remove) {
        type->Unload(static_cast<std::int16_t>(index));
        return;
    }
    const bool enabledChanged = type->SetEnabled(index, status.enabled);
    const bool priorityChanged = type->SetPriority(index, NibbleMap(status.option));
    // SetEnabled and SetPriority return false when nothing changed, so an unchanged dialog leaves
    // the patch unmodified.
    if (enabledChanged || priorityChanged) engine.utilities.SetModified(true);
}

}  // namespace veltmark
