#pragma once
#include <string>
#include <string_view>

namespace veltmark {

class Engine;

inline constexpr int kSnapshotNameLength = 24;

// The snapshot list of a patch: at most 128 stored sets of every panel's settings and connections, each
// with a 24-character name "NNN text". The main window's snapshot bar shows this list and passes the text
// typed in its combo box. All functions run with the engine lock held.
namespace Snapshots {

// The name snapshot `index` gets when stored with `text`: "000 AutoSave" for snapshot 0; an empty text or
// one containing "AutoSave" becomes "Unnamed"; a number prefix left from a recall is dropped; the result is
// cut or padded to 24 characters.
std::string FormatSnapshotName(int index, std::string_view text);

// Appends a snapshot holding the live settings; false (nothing changed) when 128 exist already.
bool StoreNewSnapshot(Engine& engine, std::string_view text);
// Stores the live settings into the current snapshot (the first one when there is none).
void StoreCurrentSnapshot(Engine& engine, std::string_view text);
// Stores the live settings into snapshot 0, "AutoSave", and shows the current snapshot again.
void doPatchAuto(Engine& engine);
// Recalls the current snapshot into every instance; "~ Page" shows its number.
void SetNewPatch(Engine& engine);

}  // namespace Snapshots
}  // namespace veltmark
