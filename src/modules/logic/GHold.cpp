/*
 * Restarts GHold's delay-then-hold cycle on each rising trigger and advances it every update,
 * keeping the Turbo box per snapshot.
 */
#include "modules/logic/GHold.h"

namespace veltmark {

void GHoldInstance::PatchChange() {
    recallInputs();
    Turbo = rec().Turbo[snapshot()];
}

void GHoldInstance::PatchStore() {
    storeInputs();
    rec().Turbo[snapshot()] = Turbo;
}

void GHoldInstance::UpdateModule() {
    if (Trigger.rises(input(kTrigger))) Cycle.start(input(kDelay), input(kHold));
    // Outside Turbo the counts move only on updates where the 32nd-note divider fires.
    sendOnChange(Cycle.advance(logic::ticked(Turbo) || fires(logic::kThirtySecondCode)));
}

void GHoldInstance::setTurbo(bool on) {
    Turbo = logic::tick(on);
    engine_.utilities.SetModified(true);
}

}  // namespace veltmark
