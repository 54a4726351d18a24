#include "modules/random/Rand.h"

#include <algorithm>

namespace veltmark {

void RandInstance::UpdateModule() {
    const int hi = input(kUpper), lo = input(kLower);
    // The raised value goes to the bus alone: the box keeps showing the last value drawn.
    if (timers().ResetPending) {
        const int low = std::min(hi, lo);
        if (output() < low) writeOutput(static_cast<std::uint8_t>(low));
    }
    if (rec().On == 0) return;
    if (!Clock.rises(input(kClock))) return;
    send(static_cast<std::uint8_t>(RandomInRange(draws_.Runtime(), lo, hi)));
}

}  // namespace veltmark
