/*
 * Runs timers on one thread: add, remove and setInterval change the shared schedule under
 * stateMutex_ and wake the thread, while run sleeps to the earliest deadline, takes the due timer
 * and hands it to runOne. runOne takes the run lock before stateMutex_, then checks that the timer
 * is still current. halt stops the loop and joins the thread.
 */
#include "platform/ClockThread.h"

#include "platform/RealTimePriority.h"

namespace veltmark {

ClockThread::ClockThread() : thread_([this] { run(); }) {}

void ClockThread::runHandlersUnder(std::mutex& lock) {
    std::lock_guard state(stateMutex_);
    runLock_ = &lock;
}

int ClockThread::addTimer(std::function<void()> handler) {
    std::lock_guard state(stateMutex_);
    return schedule_.add(std::move(handler));
}

void ClockThread::removeTimer(int id) {
    std::lock_guard state(stateMutex_);
    schedule_.remove(id);
}

void ClockThread::setInterval(int id, TimerInterval interval) {
    std::lock_guard state(stateMutex_);
    // After halt, interval changes are dropped.
    if (halted_) return;
    schedule_.setInterval(id, interval, TimerSchedule::Clock::now());
    // Wakes run so that it looks again for the earliest deadline.
    changed_.notify_one();
}

void ClockThread::halt() {
    {
        std::lock_guard state(stateMutex_);
        halted_ = true;
        changed_.notify_one();
    }
    // The join happens outside stateMutex_, since the thread must take that mutex to see halted_
    // and leave its loop.
    if (thread_.joinable()) thread_.join();
}

void ClockThread::run() {
    raiseToClockPriority();
    std::unique_lock state(stateMutex_);
    while (!halted_) {
        const auto next = schedule_.nextDeadline();
        if (!next) {
            changed_.wait(state);
            continue;
        }
        const auto now = TimerSchedule::Clock::now();
        if (now < *next) {
            // Woken early by a change of interval, the loop looks for the earliest deadline again.
            changed_.wait_until(state, *next);
            continue;
        }
        // The run lock pointer is copied and stateMutex_ released before the handler runs, so
        // other threads can change timers while this one waits for the run lock.
        const auto due = schedule_.takeDue(now);
        std::mutex* runLock = runLock_;
        state.unlock();
        if (due) runOne(*due, runLock);
        state.lock();
    }
}

void ClockThread::runOne(const TimerSchedule::Due& due, std::mutex* runLock) {
    std::unique_lock<std::mutex> run;
    if (runLock) run = std::unique_lock(*runLock);
    // Whoever held the run lock may have stopped or reset the timer meanwhile.
    std::unique_lock state(stateMutex_);
    if (halted_ || !schedule_.current(due)) return;
    const std::function<void()>& handler = schedule_.handler(due.id);
    state.unlock();
    // Recording the scheduled deadline lets handlerTime report when the tick was due rather than
    // when the thread woke.
    handlerDeadline_.store(due.deadline.time_since_epoch().count(), std::memory_order_relaxed);
    handler();
    handlerDeadline_.store(kNoHandler, std::memory_order_relaxed);
}

TimerSchedule::Clock::time_point ClockThread::handlerTime() const {
    const auto deadline = handlerDeadline_.load(std::memory_order_relaxed);
    // Outside a handler the current time is the answer.
    if (deadline == kNoHandler) return TimerSchedule::Clock::now();
    return TimerSchedule::Clock::time_point(TimerSchedule::Clock::duration(deadline));
}

}  // namespace veltmark
