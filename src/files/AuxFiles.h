#pragma once
#include <filesystem>
#include <string>

namespace veltmark {

class Engine;
struct TableSet;

// Table files (".tbl" for the table store, ".pbt" for the tuning table): 128 x 128 values, then 128 names
// of 20 characters; 18,944 bytes, no header. Bytes after them are ignored.
inline constexpr std::size_t kTableFileBytes = 128 * 128 + 128 * 20;

// Reads a table file into `tables` only when the whole of it can be read; false, leaving `tables` as they
// were, when the file is missing, short or unreadable.
bool readTableFile(const std::filesystem::path& path, TableSet& tables);
// Writes a table file in place of any file of that name (a new file renamed over the old one).
bool writeTableFile(const std::filesystem::path& path, const TableSet& tables);

// The side-file operations of a patch, on the engine's table store. None shows a message. Runs on the
// window thread with the engine lock held.
bool LoadTableFile(Engine& engine, const std::filesystem::path& path);
bool LoadTuningTableFile(Engine& engine, const std::filesystem::path& path);
// The defaults: the user's "default.tbl" / "default.pbt" when there is one, else the shipped file.
void LoadDefaultTables(Engine& engine);
void LoadDefaultTuningTable(Engine& engine);
// Writes the table store as the user's "default.tbl"; the shipped folder is never written.
bool SaveDefaultTables(Engine& engine);

// The base that a patch's side files share: the module file's folder and its name up to the first full
// stop ("/songs/Bass.Line.vmp" gives "/songs/Bass").
std::filesystem::path sideFileBase(const std::filesystem::path& modulePath);

// Before a module file is read: each side file beside it (".tbl", ".pbt", ".bst", ".ufn", in this order)
// replaces its kind of data and marks it as the patch's. Where one is missing or cannot be read, the
// default comes back only when the data in place came from an earlier patch. An empty path brings every
// default back.
void LoadPatchSideFiles(Engine& engine, const std::string& modulePath);

}  // namespace veltmark
