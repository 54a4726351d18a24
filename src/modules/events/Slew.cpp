#include "modules/events/Slew.h"

#include <algorithm>
#include <cmath>

namespace veltmark {

void SlewInstance::UpdateModule() {
    const float target = input(kValue);
    // Limited to 127 so that the step stays positive whatever byte reached the bus.
    const int rate = 2 * std::min<int>(input(kAmount), 127);
    const float step = static_cast<float>(255 - rate) * 0.00390625f;
    if (rate == 0)
        Current = target;
    else if (Current < target)
        Current = std::min(Current + step, target);
    else if (Current > target)
        Current = std::max(Current - step, target);
    sendOnChange(static_cast<std::uint8_t>(std::nearbyint(Current)));
}

}  // namespace veltmark
