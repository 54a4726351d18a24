/*
 * Adds and divides the inputs. The Negate flag, recalled and stored per snapshot, decides input
 * 3's sign.
 */
#include "modules/math/AddDiv.h"

#include "engine/InstanceNames.h"

namespace veltmark {

void AddDivInstance::Form_Load() { rec().Name = instanceName(info(), mID); }

void AddDivInstance::UpdateModule() {
    const int third = input(kInput3);
    // Input 3 changes sign only when Negate is exactly 1.
    const int sum = input(kInput1) + input(kInput2) + (subtracts() ? -third : third);
    const int divisor = input(kDivisor);
    // Integer division truncates: (10 + 5 − 3) / 4 = 3.
    sendCapped(sum / (divisor == 0 ? 1 : divisor));
}

void AddDivInstance::PatchChange() {
    recallInputs();
    Negate = rec().Negate[snapshot()];
}

void AddDivInstance::PatchStore() {
    storeInputs();
    rec().Negate[snapshot()] = Negate;
}

}  // namespace veltmark
