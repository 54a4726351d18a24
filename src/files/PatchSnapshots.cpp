/*
 * Runs the snapshot steps that loading and saving take, each deferring to a hook in
 * engine.fileHooks when one is set. doPatchAuto points CurrentSnapshot at 0 so that PatchStoreAll
 * writes the live panels there. It then puts the remembered index back and recalls that snapshot
 * through SetNewPatch.
 */
#include "files/PatchSnapshots.h"

#include "engine/Engine.h"
#include "engine/SystemSources.h"

namespace veltmark {

void doPatchAuto(Engine& engine) {
    if (engine.fileHooks.doPatchAuto) {
        engine.fileHooks.doPatchAuto();
        return;
    }
    Timers& timers = engine.timers;
    const std::int16_t remembered = timers.CurrentSnapshot;
    // PatchStoreAll stores into the current snapshot, so it must be 0 until the store is done.
    timers.CurrentSnapshot = 0;
    if (timers.SnapshotCount == 0) timers.SnapshotCount = 1;
    timers.SnapshotNames[0] = "000 AutoSave";
    engine.utilities.SetModified(true);
    engine.modLists.PatchStoreAll();
    if (remembered != 0) {
        timers.CurrentSnapshot = remembered;
        SetNewPatch(engine);
    }
}

void SetNewPatch(Engine& engine) {
    if (engine.fileHooks.SetNewPatch) {
        engine.fileHooks.SetNewPatch();
        return;
    }
    if (engine.timers.SnapshotCount == 0) return;
    // The bus carries one byte, so only the low 8 bits of the snapshot index reach it.
    engine.modLists.ValueBus[Source::Page] = static_cast<std::uint8_t>(engine.timers.CurrentSnapshot & 0xFF);
    engine.modLists.PatchChangeAll();
}

void recallLoadedPatch(Engine& engine) {
    if (engine.timers.SnapshotCount == 0)
        engine.modLists.PatchChangeAll();  // the reader accepts only snapshot 0 as current then
    else
        SetNewPatch(engine);
}

}  // namespace veltmark
