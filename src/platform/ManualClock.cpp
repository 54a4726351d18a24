/*
 * Runs due timer expiries one at a time, each at its own deadline, then sets time to the target.
 */
#include "platform/ManualClock.h"

#include <algorithm>

namespace veltmark {

void ManualClock::advance(std::chrono::nanoseconds span) {
    const Clock::time_point target = now_ + span;
    while (!halted_) {
        const auto next = schedule_.nextDeadline();
        if (!next || *next > target) break;
        // max keeps time from going back after a stall has passed a deadline.
        now_ = std::max(now_, *next);
        const int id = schedule_.takeDue(now_)->id;
        std::unique_lock<std::mutex> run;
        if (runLock_) run = std::unique_lock(*runLock_);
        schedule_.handler(id)();
    }
    now_ = std::max(now_, target);
}

}  // namespace veltmark
