#pragma once

namespace veltmark {

class Engine;
struct PatchHeader;

// The patch state that a module file's header carries, copied between the engine and the header. One list
// of pairs serves both directions, as a record's visit serves the reader and the writer.

// Saving: the header takes the engine's state and this program's identity and version.
void headerFromEngine(Engine& engine, PatchHeader& h);
// Loading a header already checked to be in range. The tempo is only stored: the caller applies it.
void headerToEngine(Engine& engine, PatchHeader& h);

}  // namespace veltmark
