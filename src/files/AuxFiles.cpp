/*
 * Loads and saves the engine's table files and gathers the side files that travel with a patch.
 * readTableFile and writeTableFile move a whole TableSet through the record codec, and the Load
 * functions put the result into the engine's table store. LoadPatchSideFiles builds one SideKind
 * per extension and runs loadSide on each. loadSide keeps the store's FromPatch flags, and those
 * flags decide whether a missing side file brings the default back.
 */
#include "files/AuxFiles.h"

#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

#include "engine/Engine.h"
#include "platform/FileBytes.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

// The error_code overload reports a missing or inaccessible path as false instead of throwing.
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// One kind of side file: how to load the patch's file and the default, and where its flag is.
struct SideKind {
    const char* extension;
    // A reference to the store's flag, so loadSide still updates the engine even though it takes
    // SideKind by value.
    bool& fromPatch;
    std::function<bool(const std::filesystem::path&)> load;
    std::function<void()> loadDefault;
};

void loadSide(const std::filesystem::path& base, SideKind kind) {
    std::filesystem::path path = base;
    path += kind.extension;
    // A load hook that is empty or returns false is handled like a missing file.
    if (isFile(path) && kind.load && kind.load(path)) {
        kind.fromPatch = true;
        return;
    }
    // Data set by the user or by a default stays; only data left by an earlier patch is replaced
    // by the default.
    if (!kind.fromPatch) return;
    if (kind.loadDefault) kind.loadDefault();
    kind.fromPatch = false;
}

}  // namespace

bool readTableFile(const std::filesystem::path& path, TableSet& tables) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> bytes(kTableFileBytes);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    // Decoding goes into a fresh TableSet that is moved over only after in.ok(), so a bad file
    // leaves the caller's tables untouched.
    TableSet read;
    RecordReader in(bytes);
    read.visit(in);
    if (!in.ok()) return false;
    tables = std::move(read);
    return true;
}

bool writeTableFile(const std::filesystem::path& path, const TableSet& tables) {
    return replaceFile(path, encodeRecord(tables));
}

bool LoadTableFile(Engine& engine, const std::filesystem::path& path) {
    if (!readTableFile(path, engine.tables.Tables)) return false;
    // Every table changed: the modules that read them hear it on the next tick.
    engine.utilities.TablesChangePending = true;
    engine.utilities.AllTablesChangePending = true;
    return true;
}

bool LoadTuningTableFile(Engine& engine, const std::filesystem::path& path) {
    return readTableFile(path, engine.tables.Tuning);
}

void LoadDefaultTables(Engine& engine) { LoadTableFile(engine, engine.folders.findDefault("default.tbl")); }

void LoadDefaultTuningTable(Engine& engine) { LoadTuningTableFile(engine, engine.folders.findDefault("default.pbt")); }

bool SaveDefaultTables(Engine& engine) {
    const std::filesystem::path& folder = engine.folders.user;
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories treats an existing folder as success, so only a real failure stops the
    // write.
    return !ec && writeTableFile(folder / "default.tbl", engine.tables.Tables);
}

std::filesystem::path sideFileBase(const std::filesystem::path& modulePath) {
    const std::string name = modulePath.filename().string();
    // Without a full stop, find returns npos and substr keeps the whole name, so "/songs/Bass"
    // stays "/songs/Bass".
    return modulePath.parent_path() / name.substr(0, name.find('.'));
}

void LoadPatchSideFiles(Engine& engine, const std::string& modulePath) {
    TableStore& store = engine.tables;
    PatchFileHooks& hooks = engine.fileHooks;
    const auto loadDefaultTables = [&] { LoadDefaultTables(engine); };
    const auto loadDefaultTuning = [&] { LoadDefaultTuningTable(engine); };
    SideKind kinds[] = {
        {".tbl", store.TablesFromPatch, [&](const auto& p) { return LoadTableFile(engine, p); }, loadDefaultTables},
        {".pbt", store.TuningFromPatch, [&](const auto& p) { return LoadTuningTableFile(engine, p); }, loadDefaultTuning},
        {".bst", store.BioFromPatch, hooks.LoadBioSequenceFile, hooks.LoadDefaultBioSequences},
        {".ufn", store.FunctionsFromPatch, hooks.LoadUserFunctions, hooks.LoadDefaultUserFunctions},
    };
    // Unlike loadSide, having no patch reloads every default whatever its flag says.
    if (modulePath.empty()) {
        for (SideKind& kind : kinds) {
            if (kind.loadDefault) kind.loadDefault();
            kind.fromPatch = false;
        }
        return;
    }
    const std::filesystem::path base = sideFileBase(modulePath);
    // Kinds are handled in array order, so the tables load before the tuning table.
    for (SideKind& kind : kinds) loadSide(base, kind);
}

}  // namespace veltmark
