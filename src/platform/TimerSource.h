#pragma once
#include <chrono>
#include <functional>
#include <mutex>

#include "platform/TimerInterval.h"

namespace veltmark {

// Something that runs periodic timers: the clock thread of the running program, or a manual clock that a
// test moves on by hand. Every handler runs while holding the run lock, so no two handlers overlap and
// none overlaps other work done under that lock.
class TimerSource {
public:
    virtual ~TimerSource() = default;

    // The lock every handler runs under (the engine's mutex). Given once, before any timer is set.
    virtual void runHandlersUnder(std::mutex& lock) = 0;
    // A new timer, stopped; returns its id.
    virtual int addTimer(std::function<void()> handler) = 0;
    // Forgets a timer. Only while its handler cannot be running: before any interval is set, or after halt().
    virtual void removeTimer(int id) = 0;
    // Starts the period afresh from now; a stopping interval stops the timer. Never waits for a handler,
    // so it may be called with the run lock held. An expiry that was already waiting for the run lock
    // when the interval changed does not run.
    virtual void setInterval(int id, TimerInterval interval) = 0;
    // Stops every timer for good, waiting for a handler in progress. Never call it holding the run lock.
    virtual void halt() = 0;
    // The steady-clock moment at which the handler running now was due; outside a handler, now. Ask it
    // holding the run lock, so that no handler starts or ends meanwhile.
    virtual std::chrono::steady_clock::time_point handlerTime() const = 0;
};

}  // namespace veltmark
