#pragma once

namespace veltmark {

class Engine;

// The two snapshot steps that loading and saving take. Each runs the engine's hook when the snapshot bar
// has set one, and otherwise the engine's own version of the same steps.

// Stores the live panels into snapshot 0 ("AutoSave", created when the patch has no snapshot yet); when
// another snapshot was current, makes it current again and recalls it.
void doPatchAuto(Engine& engine);

// Recalls the current snapshot into every panel and shows its number on "~ Page"; nothing while the patch
// has no snapshot.
void SetNewPatch(Engine& engine);

// Recalls a patch just loaded: its current snapshot, or snapshot 0 when the file has none, since that
// still holds the panels' settings; left out, the next save would store the panel defaults over them.
void recallLoadedPatch(Engine& engine);

}  // namespace veltmark
