/*
 * Keeps the Left and Rot settings per snapshot. PatchChange copies the current snapshot's flags
 * into the live fields, the setters change them live and mark the patch modified, and PatchStore
 * writes them back.
 */
#include "modules/logic/Shift.h"

namespace veltmark {

void ShiftInstance::PatchChange() {
    recallInputs();
    LeftShift = rec().LeftFlag[snapshot()];
    Rot = rec().RotFlag[snapshot()];
}

void ShiftInstance::PatchStore() {
    storeInputs();
    rec().LeftFlag[snapshot()] = LeftShift;
    rec().RotFlag[snapshot()] = Rot;
}

void ShiftInstance::UpdateModule() {
    // The flags are kept as stored bytes; logic::ticked turns each into the direction and the
    // rotate choice for shift7.
    sendOnChange(logic::shift7(input(kValue), input(kAmount), logic::ticked(LeftShift), logic::ticked(Rot)));
}

void ShiftInstance::setLeft(bool on) {
    LeftShift = logic::tick(on);
    engine_.utilities.SetModified(true);
}

void ShiftInstance::setRot(bool on) {
    Rot = logic::tick(on);
    engine_.utilities.SetModified(true);
}

}  // namespace veltmark
