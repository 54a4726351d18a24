#pragma once
#include <cstdint>
#include <functional>

#include "platform/TimerSource.h"

namespace veltmark {

// One periodic timer as the clock uses it: an interval in milliseconds, 0 stops it, a new interval takes
// effect at once. Each expiry runs the handler on the timer source, under its run lock.
class HiTime {
public:
    HiTime(TimerSource& source, std::function<void()> onExpiry)
        : source_(source), id_(source.addTimer(std::move(onExpiry))) {}
    ~HiTime() { source_.removeTimer(id_); }
    HiTime(const HiTime&) = delete;
    HiTime& operator=(const HiTime&) = delete;

    void setInterval(std::int32_t milliseconds) { source_.setInterval(id_, TimerInterval{milliseconds, 1}); }
    void setInterval(TimerInterval interval) { source_.setInterval(id_, interval); }

private:
    TimerSource& source_;
    int id_;
};

}  // namespace veltmark
