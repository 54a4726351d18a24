/*
 * Samples the seven gates only when the clock fires and packs them into bits.
 */
#include "modules/logic/Gates.h"

#include <array>

namespace veltmark {

void GatesInstance::UpdateModule() {
    if (!Clock.fires(input(kClock))) return;
    std::array<std::uint8_t, kGates> gates;
    for (int k = 0; k < kGates; ++k) gates[k] = input(k);
    // For example, gates 0 and 2 non-zero give 1 + 4 = 5.
    sendOnChange(logic::gateBits(gates));
}

}  // namespace veltmark
