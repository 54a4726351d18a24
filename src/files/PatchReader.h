#pragma once
#include <cstdint>
#include <span>

namespace veltmark {

class Engine;

enum class LoadOutcome { Loaded, Unreadable, Incompatible };

// Opens a module file: replaces the patch by the one in engine.utilities.PatchFileName ("Unnamed.vx" when
// empty). A file that cannot be read whole, ends early or holds a count, length or header value out of
// range is refused with "Unable to Load: " or "Incompatible File: " and the name; the patch is then empty
// and has no file name, so that saving cannot overwrite the refused file. Runs on the window thread with
// the engine lock held; the caller has stopped the clock and MIDI input and loaded the side files.
LoadOutcome LoadPatch(Engine& engine);

// The load itself, from the bytes of a module file: clears the patch, checks and applies the header, reads
// every section, creates the instances and relinks, recalls the current snapshot and sets the run state.
// On failure the patch is cleared again; nothing is shown and the file name is left alone.
LoadOutcome loadPatchImage(Engine& engine, std::span<const std::uint8_t> image);

}  // namespace veltmark
