#include "modules/random/Rand3.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

void Rand3Instance::UpdateModule() {
    if (!Clock.rises(input(kClock))) return;
    const int scale = input(kScale);
    // Rounded halves to even, so 0 and Scale come up half as often as the values between them.
    const int r = ticked() ? draws_.RandomInRange(0, scale)
                           : basic::toInteger(draws_.Runtime() * static_cast<float>(scale));
    send(static_cast<std::uint8_t>(std::min(r + input(kOffset), 127)));
}

}  // namespace veltmark
