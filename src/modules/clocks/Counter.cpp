/*
 * A reset sets the count; otherwise an unheld rising Clock edge moves it one step, wrapping
 * between 0 and Limit.
 */
#include "modules/clocks/Counter.h"

namespace veltmark {

void CounterInstance::UpdateModule() {
    const bool reset = input(kReset) != 0;
    if (reset || timers().ResetPending) {
        Count = reset && input(kHold) != 0 ? input(kLimit) : 0;
        Clock.High = true;
    } else if (Clock.rises(input(kClock)) && input(kHold) == 0) {
        const std::int16_t limit = input(kLimit);
        if (input(kReverse) != 0) {
            // Example: Limit 3, counting down from 1 gives 0, 3, 2.
            if (--Count < 0) Count = limit;
        } else {
            if (++Count > limit) Count = 0;
        }
    }
    sendOnChange(static_cast<std::uint8_t>(Count));
}

}  // namespace veltmark
