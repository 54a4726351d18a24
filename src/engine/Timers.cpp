/*
 * Keeps the tick clock's output time stamp and the duration dividers, and answers gate lengths and
 * note names. AdvanceClocks runs at each tick's end and counts from the origin that RestartOutTime
 * sets.
 */
#include "engine/Timers.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

void Timers::AdvanceClocks() {
    ++ticksSinceRestart_;
    // Exact tick length 2500 / ClockTempo ms, rounded to the nearest millisecond.
    const std::int64_t exact = (ticksSinceRestart_ * 5000 + ClockTempo) / (2 * ClockTempo);
    OutTime = static_cast<std::int32_t>(outTimeOrigin_ + exact);
    for (int k = 0; k < kDurationCodes; ++k) {
        // A divider at 0 reloads to length − 1, so one of length 4 fires every fourth tick.
        if (DurationCount[k] == 0)
            DurationCount[k] = DurationTicks[k] - 1;
        else
            --DurationCount[k];
    }
}

void Timers::RestartOutTime() {
    outTimeOrigin_ = Latency >= TickMs ? Latency : Latency + TickMs;
    ticksSinceRestart_ = 0;
    OutTime = outTimeOrigin_;
}

std::int32_t Timers::DurationPercent(int code, int percent) const {
    if (code < 0 || code >= kDurationCodes || percent <= 0) return 0;
    const std::int32_t length = DurationTicks[code];
    if (percent > 99) return length - 2;
    const std::int32_t gate = basic::toLong(percent / 100.0 * length);
    // Example: 50 per cent of 24 ticks gives 12, returned as 11; above 99 per cent gives 22.
    return std::clamp(gate, 1, length - 1) - 1;
}

void Timers::InitDurationNames() {
    for (int i = 0; i < kDurationMenuSize; ++i) {
        DurationMenuNames[i] = kDurationMenu[i].name;
        DurationMenuCodes[i] = kDurationMenu[i].code;
    }
    DurationMenuOrder = kDurationMenuOrder;
}

void Timers::InitNoteNames() {
    for (std::size_t i = 0; i < kNoteNames.size(); ++i) NoteNames[i] = kNoteNames[i];
}

const std::string& Timers::NoteName(int n) const { return NoteNames[((n % 12) + 12) % 12]; }

}  // namespace veltmark
