#include "modules/clocks/Free.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {
namespace {

// The period in updates for the Duration and Multiplier values.
std::int16_t period(std::uint8_t duration, std::uint8_t multiplier) {
    // Duration is a count of ticks, not a duration code, but 0 and 1 still stand for an eighth and a quarter.
    const int ticks = duration == 0 ? 12 : duration == 1 ? 24 : duration;
    const int times = multiplier == 0 ? 1 : multiplier;
    return static_cast<std::int16_t>(std::max(ticks * times, 2));
}

// The updates at 127 in a period: at least one, and at least one fewer than the period.
std::int16_t onUpdates(std::int16_t period, std::uint8_t percent) {
    // The share is a single-precision fraction, so 10 % is a hair above a tenth.
    const float share = basic::toSingle(percent / 100.0);
    const std::int32_t k = basic::toLong(static_cast<float>(period) * share);
    return static_cast<std::int16_t>(std::max(std::min(k, period - 1), 1));
}

}  // namespace

void FreeInstance::UpdateModule() {
    std::uint8_t gate = 0;
    if (input(kHold) != 0) {
        TickCount = 0;
    } else {
        const std::int16_t p = period(input(kDuration), input(kMultiplier));
        const std::int16_t k = onUpdates(p, input(kPercentOn));
        if (timers().ResetPending) TickCount = 0;
        gate = TickCount < k ? 127 : 0;
        if (++TickCount >= p) TickCount = 0;
    }
    sendOnChange(gate);
}

}  // namespace veltmark
