/*
 * Keeps periodic timers as entries in a vector indexed by id, and computes each deadline as an
 * anchor plus count periods, where a period is wholeNs plus remainderNs / divisor nanoseconds.
 * setInterval resets the anchor and bumps the generation. takeDue hands out the earliest expired
 * entry and moves it to its following deadline. current lets the runner drop an expiry whose timer
 * was reset or stopped after the expiry was taken.
 */
#include "platform/TimerSchedule.h"

namespace veltmark {

int TimerSchedule::add(std::function<void()> handler) {
    auto entry = std::make_unique<Entry>();
    entry->handler = std::move(handler);
    entries_.push_back(std::move(entry));
    // An id is the slot index; add only appends, so a removed slot's id is not handed out again.
    return static_cast<int>(entries_.size()) - 1;
}

void TimerSchedule::remove(int id) {
    if (id >= 0 && id < static_cast<int>(entries_.size())) entries_[id].reset();
}

// Example: 2500 ms over divisor 120 gives wholeNs 20,833,333 and remainderNs 40. For count 3 that
// is 62,499,999 + 120 / 120 = 62,500,000 ns.
TimerSchedule::Clock::time_point TimerSchedule::deadlineOf(const Entry& e) {
    // count * period, split so that it stays exact and within 64 bits.
    const std::int64_t ns = e.count * e.wholeNs + (e.count * e.remainderNs) / e.divisor;
    return e.anchor + std::chrono::nanoseconds(ns);
}

void TimerSchedule::setInterval(int id, TimerInterval interval, Clock::time_point now) {
    Entry& e = *entries_[id];
    // Bumping the generation makes current() reject any Due taken before this call.
    ++e.generation;
    e.running = !interval.stops();
    if (!e.running) return;
    const std::int64_t periodTimesDivisorNs = interval.milliseconds * 1'000'000;
    e.divisor = interval.divisor;
    e.wholeNs = periodTimesDivisorNs / e.divisor;
    e.remainderNs = periodTimesDivisorNs % e.divisor;
    e.anchor = now;
    e.count = 1;
    e.deadline = deadlineOf(e);
}

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::nextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const auto& e : entries_)
        if (e && e->running && (!next || e->deadline < *next)) next = e->deadline;
    return next;
}

std::optional<TimerSchedule::Due> TimerSchedule::takeDue(Clock::time_point now) {
    Entry* earliest = nullptr;
    int id = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e && e->running && e->deadline <= now && (!earliest || e->deadline < earliest->deadline)) {
            earliest = e;
            id = static_cast<int>(i);
        }
    }
    if (!earliest) return std::nullopt;
    Entry& e = *earliest;
    const Due due{id, e.generation, e.deadline};
    // With the example period, count 120 moves the anchor by exactly 2,500,000,000 ns, and count
    // then restarts at 1.
    if (e.count == e.divisor) {
        // A run of `divisor` periods is a whole number of nanoseconds: move the anchor, keep it exact.
        e.anchor += std::chrono::nanoseconds(e.divisor * e.wholeNs + e.remainderNs);
        e.count = 0;
    }
    ++e.count;
    e.deadline = deadlineOf(e);
    // If even the following deadline lies more than kCatchUpLimit in the past, the timer restarts
    // one period from now.
    if (now - e.deadline > kCatchUpLimit) {
        e.anchor = now;
        e.count = 1;
        e.deadline = deadlineOf(e);
    }
    return due;
}

bool TimerSchedule::current(const Due& due) const {
    const Entry* e = entries_[due.id].get();
    return e && e->running && e->generation == due.generation;
}

}  // namespace veltmark
