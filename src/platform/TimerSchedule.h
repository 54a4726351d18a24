#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/TimerInterval.h"

namespace veltmark {

// The deadlines of a set of periodic timers, apart from whatever runs them (the clock thread or a manual
// clock). Each deadline is computed from the moment the interval was set, never by adding rounded
// periods, so a timer never drifts. Not thread-safe: the owner locks.
class TimerSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // Expiries missed by up to this much still run, in a quick burst, so a short stall loses no tick;
    // after a longer stall the timer starts its period afresh instead of bursting.
    static constexpr std::chrono::milliseconds kCatchUpLimit{100};

    // One expiry taken from the schedule, to be run unless its timer changed meanwhile.
    struct Due {
        int id;
        std::uint64_t generation;
        Clock::time_point deadline;
    };

    int add(std::function<void()> handler);
    void remove(int id);
    void setInterval(int id, TimerInterval interval, Clock::time_point now);

    // The earliest deadline of any running timer.
    std::optional<Clock::time_point> nextDeadline() const;
    // The earliest expiry due at now (ties go to the timer added first); its timer moves on to the
    // following deadline.
    std::optional<Due> takeDue(Clock::time_point now);
    // Whether the timer still runs as it did when the expiry was taken.
    bool current(const Due& due) const;
    // Stays valid until the timer is removed, also while other timers are added.
    const std::function<void()>& handler(int id) const { return entries_[id]->handler; }

private:
    struct Entry {
        std::function<void()> handler;
        bool running = false;
        std::uint64_t generation = 0;
        Clock::time_point anchor;  // start of the current run of `divisor` periods
        std::int64_t count = 0;    // expiries since the anchor, 1..divisor
        std::int64_t divisor = 1;
        std::int64_t wholeNs = 0;      // the period is wholeNs + remainderNs / divisor nanoseconds
        std::int64_t remainderNs = 0;
        Clock::time_point deadline;
    };

    static Clock::time_point deadlineOf(const Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;  // by id; a removed timer leaves an empty slot
};

}  // namespace veltmark
