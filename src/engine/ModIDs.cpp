/*
 * Repeats the last module creation through the engine's type table, or creates a MIDI Voice.
 */
#include "engine/ModIDs.h"

#include "engine/Engine.h"

namespace veltmark {

void ModIDs::CreateLastModuleType() {
    const TypeId id = LastCreatedType == TypeId::None ? TypeId::MIDIVoice : LastCreatedType;
    if (ModuleTypeProcs* type = engine_.type(id)) type->Create();
}

}  // namespace veltmark
