// The operations that fan out over every installed module type. Each type acts on its own instances
// only, so the order of the types has no effect on the results.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/ModLists.h"

namespace veltmark {

void ModLists::ClearPatch() {
    batchingNames_ = false;
    batchedNames_ = false;
    Closing = true;
    for (ModuleTypeProcs* t : engine_.orders().all) t->ClearAll();
    Closing = false;
    // The state that families and files keep in the engine clears itself (the fill editor's pending
    // hand-overs, the records of unbuilt types).
    engine_.statesPatchCleared();

    Timers& timers = engine_.timers;
    timers.AbsClockA = 0;
    timers.AbsClockB = 0;
    timers.SnapshotCount = 0;
    timers.CurrentSnapshot = 0;
    timers.SnapshotNames.fill({});
    engine_.settings.playList = PlayList{};
    FloatingSliders& sliders = engine_.settings.sliders;
    sliders.SendCtrl = 0;
    sliders.Values.fill(0);
    sliders.Labels.fill({});

    ValueBus.fill(0);
    ResetModuleTable();
    engine_.utilities.SetModified(false);
    engine_.utilities.ChannelBank.fill(0);
    engine_.observer().patchCleared();
    BuildSortedNameList();
}

void ModLists::ResetInputsAll() {
    engine_.observer().sourceListChanged();
    for (ModuleTypeProcs* t : engine_.orders().resetInputs) t->ResetInputsEach();
    engine_.utilities.SetModified(true);
}

void ModLists::PatchChangeAll() {
    for (ModuleTypeProcs* t : engine_.orders().snapshots) t->PatchChangeEach();
}

void ModLists::PatchStoreAll() {
    for (ModuleTypeProcs* t : engine_.orders().snapshots) t->PatchStoreEach();
}

void ModLists::RelinkAll() {
    for (ModuleTypeProcs* t : engine_.orders().relink) t->RelinkInputs();
}

// The caller holds the engine lock, which keeps the clock and MIDI input out while panels change page.
void ModLists::ShowPageAll() {
    for (ModuleTypeProcs* t : engine_.orders().all) t->ShowPage();
}

}  // namespace veltmark
