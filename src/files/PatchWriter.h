#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ProgramVersion.h"

namespace veltmark {

class Engine;


// Saves the patch to engine.utilities.PatchFileName ("Unnamed.vx" when empty): stores the live panels
// into snapshot 0, then writes the header and every section to a new file in the same folder and renames
// it over the old one. Only then is the patch marked unchanged and the user named its last modifier. A
// failure shows "Unable to save " and the name once, leaves the old file as it was and the patch marked
// changed. Runs on the window thread with the engine lock held; the caller has stopped the clock.
bool SavePatch(Engine& engine);

// The bytes of the module file for the patch as it stands: header, then the sections in slot order.
// Empty when a type with live instances cannot write its records.
std::optional<std::vector<std::uint8_t>> patchImage(Engine& engine);

}  // namespace veltmark
