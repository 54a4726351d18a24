/*
 * Names, stores and recalls a patch's snapshots. Storing writes the name into Timers, then has
 * every instance capture its live settings (PatchStoreAll). StoreNewSnapshot appends at index
 * SnapshotCount and makes it current, while StoreCurrentSnapshot overwrites the current one.
 * Recalling puts the current number on the "~ Page" source, then has every instance take its
 * settings back (PatchChangeAll).
 */
#include "engine/Snapshots.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/SystemSources.h"

namespace veltmark::Snapshots {

std::string FormatSnapshotName(int index, std::string_view text) {
    std::string body(text);
    if (index == 0) {
        body = "AutoSave";
    } else if (body.empty() || body.find("AutoSave") != std::string::npos) {
        body = "Unnamed";
    }
    // A recalled name shows as "007 Verse": drop the digits and blanks that lead its first four characters,
    // so that storing it again keeps one number prefix, not two, while "A very" keeps its blank.
    const std::size_t prefix = std::min(body.find_first_not_of(" 0123456789"), std::min<std::size_t>(4, body.size()));
    body.erase(0, prefix);

    char number[8];
    // Three digits and a blank use 5 of the 8 bytes for any index 0..127, counting the terminating
    // NUL.
    std::snprintf(number, sizeof number, "%03d ", index);
    std::string name = number + body;
    name.resize(kSnapshotNameLength, ' ');
    return name;
}

namespace {

void storeName(Engine& engine, int index, std::string_view text) {
    engine.timers.SnapshotNames[index] = FormatSnapshotName(index, text);
}

}  // namespace

bool StoreNewSnapshot(Engine& engine, std::string_view text) {
    Timers& timers = engine.timers;
    if (timers.SnapshotCount >= kSnapshots) return false;
    engine.utilities.SetModified(true);
    const int index = timers.SnapshotCount;
    storeName(engine, index, text);
    timers.CurrentSnapshot = static_cast<std::int16_t>(index);
    timers.SnapshotCount = static_cast<std::int16_t>(index + 1);
    engine.modLists.PatchStoreAll();
    return true;
}

void StoreCurrentSnapshot(Engine& engine, std::string_view text) {
    Timers& timers = engine.timers;
    engine.utilities.SetModified(true);
    if (timers.SnapshotCount == 0) {
        StoreNewSnapshot(engine, text);
        return;
    }
    storeName(engine, timers.CurrentSnapshot, text);
    engine.modLists.PatchStoreAll();
}

void doPatchAuto(Engine& engine) {
    Timers& timers = engine.timers;
    const std::int16_t current = timers.CurrentSnapshot;
    // Pointing at 0 makes the store below write snapshot 0, or append it when none exist; a
    // previous current snapshot is then restored and recalled.
    timers.CurrentSnapshot = 0;
    StoreCurrentSnapshot(engine, "AutoSave");
    if (current != 0) {
        timers.CurrentSnapshot = current;
        SetNewPatch(engine);
    }
}

void SetNewPatch(Engine& engine) {
    Timers& timers = engine.timers;
    if (timers.SnapshotCount == 0) return;
    engine.modLists.ValueBus[Source::Page] = static_cast<std::uint8_t>(timers.CurrentSnapshot & 0xFF);
    engine.modLists.PatchChangeAll();
}

}  // namespace veltmark::Snapshots
