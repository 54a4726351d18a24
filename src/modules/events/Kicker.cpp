#include "modules/events/Kicker.h"

namespace veltmark {

void KickerInstance::UpdateModule() {
    std::uint8_t out = 0;
    const int x = input(kIn);
    if (x != lastIn_) {
        lastIn_ = x;
        if (seen_.mark(static_cast<std::uint8_t>(x))) Tally = seen_.count;
    }
    // Every update of the firing tick only arms; the first update after it takes the boundary, once.
    if (fires(24)) {
        quarterArmed_ = true;
    } else if (quarterArmed_) {
        quarterArmed_ = false;
        if (periodLeft_ != 0) {
            --periodLeft_;
        } else {
            const int period = input(kPeriod);
            periodLeft_ = period == 0 ? 1 : period;
            if (seen_.count <= input(kMinimum)) out = 127;
            seen_.clear();
        }
    }
    sendOnChange(out);
}

}  // namespace veltmark
