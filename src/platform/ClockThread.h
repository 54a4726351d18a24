#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/TimerSchedule.h"
#include "platform/TimerSource.h"

namespace veltmark {

// The one clock thread of the running program: it sleeps to each timer's absolute deadline on the steady
// clock and runs the handler under the run lock. It starts with the first timer that is set, and asks
// for real-time scheduling, going on at normal priority when the system refuses.
class ClockThread final : public TimerSource {
public:
    ClockThread() = default;
    ~ClockThread() override { halt(); }

    void runHandlersUnder(std::mutex& lock) override { runLock_ = &lock; }
    int addTimer(std::function<void()> handler) override;
    void removeTimer(int id) override;
    void setInterval(int id, TimerInterval interval) override;
    void halt() override;
    TimerSchedule::Clock::time_point handlerTime() const override;

private:
    void run();
    void runOne(const TimerSchedule::Due& due);

    std::mutex* runLock_ = nullptr;
    std::mutex stateMutex_;  // guards the schedule and the flags; never held while waiting for runLock_
    std::condition_variable changed_;
    TimerSchedule schedule_;
    bool halted_ = false;
    std::thread thread_;
    // The deadline of the handler in progress, as a count of the steady clock; kNoHandler between handlers.
    static constexpr TimerSchedule::Clock::rep kNoHandler = TimerSchedule::Clock::rep{-1};
    std::atomic<TimerSchedule::Clock::rep> handlerDeadline_{kNoHandler};
};

}  // namespace veltmark
