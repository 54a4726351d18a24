/*
 * Keeps Flip's feedback box per snapshot and feeds it, with the Set and Reset inputs, to its
 * flip-flop on each update.
 */
#include "modules/logic/Flip.h"

namespace veltmark {

void FlipInstance::PatchChange() {
    recallInputs();
    FeedBack = rec().FeedBack[snapshot()];
}

void FlipInstance::PatchStore() {
    storeInputs();
    rec().FeedBack[snapshot()] = FeedBack;
}

void FlipInstance::UpdateModule() {
    sendOnChange(Flop.update(logic::ticked(FeedBack), input(kSet), input(kReset)));
}

void FlipInstance::setFeedBack(bool on) {
    // Only the instance changes here; the record takes the value at the next PatchStore.
    FeedBack = logic::tick(on);
    engine_.utilities.SetModified(true);
}

}  // namespace veltmark
