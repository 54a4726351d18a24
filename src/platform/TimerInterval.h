#pragma once
#include <cstdint>

namespace veltmark {

// A timer's period: milliseconds / divisor milliseconds, so that a tick of 2500 / tempo ms is kept
// exactly rather than rounded to whole milliseconds. Zero or a negative value stops the timer.
struct TimerInterval {
    std::int64_t milliseconds = 0;
    std::int64_t divisor = 1;

    bool stops() const { return milliseconds <= 0 || divisor <= 0; }
};

}  // namespace veltmark
