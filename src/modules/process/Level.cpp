/*
 * Implements the level type's snapshots and knobs: PatchChange recalls a snapshot's percent and
 * offset, PatchStore writes them back, and a knob turn marks the patch modified and sends the
 * output at once.
 */
#include "modules/process/Level.h"

namespace veltmark {

void LevelInstance::SetSnapshotDefaults() {
    for (int s = 0; s < kSnapshots; ++s) rec().percent(s) = kFullLevel;
}

void LevelInstance::PatchChange() {
    recallInputs();
    Percent = rec().percent(snapshot());
    // factor_ must be recomputed, because result() reads only the factor, never Percent.
    factor_ = process::percentFactor(Percent);
    Offset = rec().offset(snapshot());
    applyLevel();
}

void LevelInstance::PatchStore() {
    storeInputs();
    rec().percent(snapshot()) = Percent;
    rec().offset(snapshot()) = Offset;
}

void LevelInstance::UpdateModule() { sendOnChange(result()); }

void LevelInstance::turnLevel(int percent) {
    Percent = static_cast<std::int16_t>(percent);
    factor_ = process::percentFactor(Percent);
    engine_.utilities.SetModified(true);
    applyLevel();
}

void LevelInstance::turnOffset(int knob) {
    // Knob 64 gives offset 0; knob 0 gives -64.
    Offset = static_cast<std::int16_t>(knob - kOffsetZero);
    engine_.utilities.SetModified(true);
    applyLevel();
}

// Input 100 at factor 0.5 with offset 10 gives 50 + 10 = 60.
std::uint8_t LevelInstance::result() const { return process::leveled(input(kValue), factor_, Offset); }

// Written even when unchanged, over anything else on the address; the next update then writes only a
// change from this.
void LevelInstance::applyLevel() { send(result()); }

}  // namespace veltmark
