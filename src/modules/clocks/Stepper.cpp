/*
 * Each update sets the Mode from Duration. A reset then returns the count to 0, and Hold stops it.
 * Otherwise a divider firing, or every update in Turbo, moves the count up or down, wrapping
 * between 0 and Limit.
 */
#include "modules/clocks/Stepper.h"

namespace veltmark {

void StepperInstance::UpdateModule() {
    const std::uint8_t d = input(kDuration);
    int code = d;
    if (d <= kLastDurationCode) {
        Mode = DurationMode::Code;
    } else if (d < kTurboDuration) {
        // Every update, so that the divider table is never read past its end.
        Mode = DurationMode::StandIn;
        code = kStandInCode;
    } else {
        Mode = DurationMode::Turbo;  // 127 too
    }

    if (input(kReset) != 0 || timers().ResetPending) {
        // A count already at 0 is not sent again through a long reset.
        if (Count == 0) return;
        Count = 0;
        sendCount();
        return;
    }
    if (input(kHold) != 0) return;
    if (Mode != DurationMode::Turbo && !fires(code)) return;

    const std::int16_t limit = input(kLimit);
    if (input(kReverse) != 0) {
        if (--Count < 0) Count = limit;
    } else {
        if (++Count > limit) Count = 0;
    }
    sendCount();
}

}  // namespace veltmark
