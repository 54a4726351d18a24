/*
 * A clock at 0 arms the counter. The first non-zero update after that, or one with a reset, sends
 * the digit sum of the counter before its step, then disarms.
 */
#include "modules/fractals/NumGen.h"

#include <algorithm>

namespace veltmark {

std::int16_t NumGenInstance::DigitSum(std::int32_t n, int base) {
    int sum = 0;
    for (; n > 0; n /= base) sum += n % base;
    return static_cast<std::int16_t>(sum);
}

void NumGenInstance::UpdateModule() {
    if (input(kClock) == 0) {
        Armed = true;
        return;
    }
    if (input(kReset) != 0 || timers().ResetPending) {
        N = (ticked() ? input(kSeed) * 8192 : input(kSeed)) & kCounterMask;
        Armed = true;
    }
    if (!Armed) return;
    // Sums above 127 come only from the large bases; they keep their low seven bits.
    const int sum = DigitSum(N, input(kBase) + 2) & 127;
    const int k = input(kStep) + 1;
    // Masking wraps both ways: reversing from 0 with step 1 gives 1048575.
    N = (input(kReverse) != 0 ? N - k : N + k) & kCounterMask;
    send(static_cast<std::uint8_t>(std::min(sum + input(kOffset), 127)));
    Armed = false;
}

}  // namespace veltmark
