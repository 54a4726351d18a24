#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/TimerSchedule.h"
#include "platform/TimerSource.h"

namespace veltmark {

// The one clock thread of the running program: it sleeps to each timer's absolute deadline on the steady
// clock and runs the handler under the run lock, asking for real-time scheduling and going on at normal
// priority when the system refuses. The thread starts with the object: timers are set from a MIDI
// system's real-time callback too, which must never start a thread.
class ClockThread final : public TimerSource {
public:
    ClockThread();
    ~ClockThread() override { halt(); }

    void runHandlersUnder(std::mutex& lock) override;
    int addTimer(std::function<void()> handler) override;
    void removeTimer(int id) override;
    void setInterval(int id, TimerInterval interval) override;
    void halt() override;
    TimerSchedule::Clock::time_point handlerTime() const override;

private:
    void run();
    void runOne(const TimerSchedule::Due& due, std::mutex* runLock);

    std::mutex stateMutex_;  // guards what follows; never held while waiting for the run lock
    std::mutex* runLock_ = nullptr;
    std::condition_variable changed_;
    TimerSchedule schedule_;
    bool halted_ = false;
    // The deadline of the handler in progress, as a count of the steady clock; kNoHandler between handlers.
    static constexpr TimerSchedule::Clock::rep kNoHandler = TimerSchedule::Clock::rep{-1};
    std::atomic<TimerSchedule::Clock::rep> handlerDeadline_{kNoHandler};
    std::thread thread_;  // last, so that it starts when everything it uses is made
};

}  // namespace veltmark
