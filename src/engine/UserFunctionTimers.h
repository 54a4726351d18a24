#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HiTime.h"

namespace veltmark {

// The countdown timers and toggling clocks that user functions start and read. The user-function library
// sets them up through these operations and reads the flags; the expiries run on the clock, under the
// engine lock like every handler.
class UserFunctionTimers {
public:
    static constexpr int kTimers = 10;
    // A countdown runs in periods of this length, plus the remainder first.
    static constexpr std::int32_t kPeriodMs = 32000;

    explicit UserFunctionTimers(TimerSource& source);

    std::array<std::int32_t, kTimers> UFTimerCount{};  // whole periods still to run
    std::array<std::int16_t, kTimers> UFTimerDone{};   // -1 once the countdown has run out
    std::array<std::int16_t, kTimers> UFClockFlag{};   // every bit inverted on each expiry of the clock

    // Starts countdown i for ms milliseconds (at least 1) and clears its done flag.
    void startCountdown(int i, std::int32_t ms);
    void stopCountdown(int i);
    // Runs clock i with this interval; 0 stops it.
    void setClockInterval(int i, std::int32_t ms);

    void OnUFTimer(int i);
    void OnUFAClock(int i);

private:
    static bool valid(int i) { return i >= 0 && i < kTimers; }

    std::vector<std::unique_ptr<HiTime>> ufTimer_;
    std::vector<std::unique_ptr<HiTime>> ufAClock_;
};

}  // namespace veltmark
