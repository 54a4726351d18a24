#pragma once
#include <chrono>

#include "platform/TimerSchedule.h"
#include "platform/TimerSource.h"

namespace veltmark {

// A timer source whose time moves only when told, for tests: every expiry runs at its exact deadline, on
// the calling thread, so a test of N ticks is exact and instant.
class ManualClock final : public TimerSource {
public:
    using Clock = TimerSchedule::Clock;

    void runHandlersUnder(std::mutex& lock) override { runLock_ = &lock; }
    int addTimer(std::function<void()> handler) override { return schedule_.add(std::move(handler)); }
    void removeTimer(int id) override { schedule_.remove(id); }
    void setInterval(int id, TimerInterval interval) override { schedule_.setInterval(id, interval, now_); }
    void halt() override { halted_ = true; }
    // Its time is its own, not the steady clock's, so what its handlers make is made now.
    Clock::time_point handlerTime() const override { return Clock::now(); }

    // Moves time on by span, running every expiry that falls due, in deadline order, at its deadline.
    // The caller must not hold the run lock.
    void advance(std::chrono::nanoseconds span);
    // Moves time on without running anything, as a clock thread that was held up would.
    void stall(std::chrono::nanoseconds span) { now_ += span; }

    Clock::time_point now() const { return now_; }

private:
    std::mutex* runLock_ = nullptr;
    TimerSchedule schedule_;
    Clock::time_point now_{};
    bool halted_ = false;
};

}  // namespace veltmark
