#include "modules/random/Corupt.h"

#include <algorithm>

namespace veltmark {

void CoruptInstance::UpdateModule() {
    if (Clock.rises(input(kClock))) {
        Current = input(kValue);
        // One draw per edge, whether the sample is corrupted or not, so a seeded patch replays alike.
        if (input(kProbability) > draws_.RandomInRange(0, 99))
            Current = ticked() ? input(kOffset) : static_cast<std::uint8_t>(std::min(Current + input(kOffset), 127));
    }
    sendOnChange(Current);
}

}  // namespace veltmark
