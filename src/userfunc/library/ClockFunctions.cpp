// An expression's sense of time: a beat clock per module that follows one of the tempo clock's dividers,
// ten toggling clocks and ten countdown timers in milliseconds, shared edge detectors, the intervals of
// the two absolute clocks, and a box's edge test.
#include <algorithm>

#include "engine/Engine.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

constexpr int kLastDurationCode = kDurationCodes - 1;
constexpr int kLastGate = 255;
constexpr double kMinClockMs = 20;
constexpr double kMaxClockMs = 65534;
constexpr double kMinTimerMs = 10;
constexpr double kMaxTimerMs = 1023999999;
constexpr double kMaxAbsClockMs = 32767;
// An edge detector set to this has seen its input in the arming state; the next opposite input
// reads 1 once and clears it to 0.
constexpr std::int16_t kArmed = -1;

// Each module has its own beat clock, chosen by indexing BeatClocks with the UID of the formula
// module being evaluated.
BeatClock& beatClock(UserFunctions& uf) { return uf.BeatClocks[static_cast<std::size_t>(uf.GetFormulaModuleUid())]; }

// The tempo clock's countdown for this clock's duration code; Tick treats 0 as the beat.
std::int32_t countdownOf(const UserFunctions& uf, const BeatClock& clock) {
    return uf.engine.timers.DurationCount[clock.TickCode];
}

double TSet(const CallArgs& call) {
    UserFunctions& uf = library(call);
    BeatClock& clock = beatClock(uf);
    double code = call.args[0];
    // Codes 0 and 1 have the lengths of codes 12 and 24; their countdowns are those codes'.
    code = code == 0.0 ? 12.0 : code == 1.0 ? 24.0 : code;
    // off is the share of the length that is the off part: 25 percent on gives 0.75, anything
    // above 100 gives 0, and a value below 0 is capped at 1.
    double off = 1.0 - call.args[1] / 100.0;
    off = off > 0.0 ? std::min(off, 1.0) : 0.0;
    clock.TickCode = static_cast<std::uint8_t>(indexIn(code, kLastDurationCode));
    const double length = uf.engine.timers.DurationTicks[clock.TickCode];
    const double threshold = length * off;
    // TickGate is the countdown at or below which the tick is off, kept below the length: length
    // 24 at 25 percent on gives threshold 18 and gate 18, while 0 percent on cuts threshold 24 to
    // gate 23.
    clock.TickGate =
        static_cast<std::uint8_t>(threshold <= 0.0 ? 0 : indexIn(std::min(length - 1.0, threshold), kLastGate));
    return length;
}

// The on-slot runs once on a beat that follows a tick off the beat; the off-slot on every tick of the off
// part. Slot 0 is never run from here.
double Tick(const CallArgs& call) {
    UserFunctions& uf = library(call);
    BeatClock& clock = beatClock(uf);
    const std::int32_t count = countdownOf(uf, clock);
    int slot = 0;
    // On the beat, the on-slot fires only if a tick off the beat armed the clock since the last
    // beat, so repeated calls on one beat run it once.
    if (count == 0) {
        if (clock.TickArmed != 0) {
            clock.TickArmed = 0;
            clock.TickState = 127;
            slot = indexIn(call.args[0], kSlots - 1);
        }
    } else {
        // TickOffPending is set and consumed in the same call, so the off-slot runs on each call
        // whose countdown lies in 1..TickGate.
        if (count <= clock.TickGate) {
            clock.TickOffPending = 1;
        }
        clock.TickArmed = 1;
        if (clock.TickOffPending != 0) {
            clock.TickOffPending = 0;
            clock.TickState = 0;
            slot = indexIn(call.args[1], kSlots - 1);
        }
    }
    if (slot != 0) {
        uf.evaluateSlot(slot);
    }
    // The state is 127 from the beat until the off part starts, then 0; a call that fires nothing
    // leaves it as it was.
    return clock.TickState;
}

double Clk(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const BeatClock& clock = beatClock(uf);
    const std::int32_t count = countdownOf(uf, clock);
    // Reads the same gate without changing the clock: 0 in the off part, 1 on the beat and in the
    // on part.
    return count > 0 && count <= clock.TickGate ? 0.0 : 1.0;
}

double AutoStart(const CallArgs& call) {
    library(call).AutoStart = call.args[0] != 0.0;
    return 0.0;
}

double MIDITick(const CallArgs& call) { return library(call).engine.timers.TickMs; }

// A clock or timer number 0..9, or -1.
int timerNumber(double n) {
    const std::int32_t i = basic::toLong(n);
    return i >= 0 && i < UserFunctionTimers::kTimers ? i : -1;
}

UserFunctionTimers& timers(const CallArgs& call) { return library(call).engine.clock.userTimers; }

double SetAClock(const CallArgs& call) {
    const int n = timerNumber(call.args[0]);
    if (n < 0) {
        return 0.0;
    }
    UserFunctionTimers& t = timers(call);
    const double ms = call.args[1];
    // Zero, negative or NaN stops the clock: the flag is cleared and the interval set to 0.
    if (!(ms > 0.0)) {
        t.UFClockFlag[static_cast<std::size_t>(n)] = 0;
        t.setClockInterval(n, 0);
        return 0.0;
    }
    // The flag flips every half period, starting on.
    t.UFClockFlag[static_cast<std::size_t>(n)] = -1;
    // The interval is half the clamped period, e.g. 100 ms toggles every 50 ms and 5 ms becomes 20
    // then 10; the answer is the requested ms.
    t.setClockInterval(n, basic::toLong(std::clamp(ms, kMinClockMs, kMaxClockMs)) / 2);
    return ms;
}

double AClock(const CallArgs& call) {
    const int n = timerNumber(call.args[0]);
    // Only the low bit counts, so the starting -1 reads as 1.
    return n < 0 ? 0.0 : timers(call).UFClockFlag[static_cast<std::size_t>(n)] & 1;
}

double SetTimer(const CallArgs& call) {
    const int n = timerNumber(call.args[0]);
    if (n < 0) {
        return 0.0;
    }
    const double ms = call.args[1];
    // Below 10 ms, or NaN, starts a 10 ms countdown, and more than the maximum is capped; the
    // answer is still the requested ms.
    timers(call).startCountdown(n, basic::toLong(ms >= kMinTimerMs ? std::min(ms, kMaxTimerMs) : kMinTimerMs));
    return ms;
}

double Timer(const CallArgs& call) {
    const int n = timerNumber(call.args[0]);
    return n < 0 ? 0.0 : timers(call).UFTimerDone[static_cast<std::size_t>(n)] & 1;
}

std::int16_t* edgeSlot(const CallArgs& call) {
    const std::int32_t n = basic::toLong(call.args[1]);
    // The detector number is the second argument; outside 0..kEdgeSlots-1 the caller answers 0 and
    // nothing changes.
    return n >= 0 && n < kEdgeSlots ? &library(call).EdgeSlots[static_cast<std::size_t>(n)] : nullptr;
}

double Rising(const CallArgs& call) {
    std::int16_t* slot = edgeSlot(call);
    if (slot == nullptr) {
        return 0.0;
    }
    // Zero, negative or NaN arms the detector; the next positive input answers 1 and later
    // positive ones answer 0.
    if (!(call.args[0] > 0.0)) {
        *slot = kArmed;
        return 0.0;
    }
    const bool rose = *slot != 0;
    *slot = 0;
    return rose ? 1.0 : 0.0;
}

double Falling(const CallArgs& call) {
    std::int16_t* slot = edgeSlot(call);
    if (slot == nullptr) {
        return 0.0;
    }
    // Any nonzero input, negative too, arms the detector. Rising and Falling use the same table,
    // so one number used by both reads and resets one slot.
    if (call.args[0] != 0.0) {
        *slot = kArmed;
        return 0.0;
    }
    const bool fell = *slot != 0;
    *slot = 0;
    return fell ? 1.0 : 0.0;
}

template <int Index>
double SetAbsClk(const CallArgs& call) {
    const double ms = call.args[0];
    // Zero, negative or NaN gives 0; longer periods are capped at 32767 ms.
    library(call).engine.clock.SetAbsClock(Index, basic::toInteger(ms > 0.0 ? std::min(ms, kMaxAbsClockMs) : 0.0));
    return 0.0;
}

// Which sides of the box (x, y, w, h) lie outside x1..x2, y1..y2: 1 right, 2 left, 4 bottom, 8 top.
double Edge(const CallArgs& call) {
    std::int16_t v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = basic::toInteger(call.args[static_cast<std::size_t>(i)]);
    }
    const auto [x, y, w, h, x2, y2, x1, y1] = v;
    // Right and bottom pass through basic::wrap16 into 16 bits before they are compared.
    const std::int16_t right = basic::wrap16(x + w);
    const std::int16_t bottom = basic::wrap16(y + h);
    // For example x 10, w 20, x2 25, y -5, x1 0, y1 0 and a bottom within y2 gives 1 + 8 = 9.
    return (right > x2 ? 1 : 0) + (x < x1 ? 2 : 0) + (bottom > y2 ? 4 : 0) + (y < y1 ? 8 : 0);
}

constexpr LibraryEntry kEdgeFunctions[] = {fn("Edge(x,y,w,h,x2,y2,x1=0,y1=0)", Edge)};

constexpr LibraryEntry kClockFunctions[] = {
    fn("Tick(2)", Tick),
    fn("TSet(2)", TSet),
    fn("Clk()", Clk), alias("Clk"),
    fn("AutoStart(1)", AutoStart),
    fn("MIDITick()", MIDITick), alias("MidiTick"),
    fn("AClock(1)", AClock),
    fn("SetAClock(2)", SetAClock),
    fn("Timer(1)", Timer),
    fn("SetTimer(2)", SetTimer),
    fn("Rising(2)", Rising),
    fn("Falling(2)", Falling),
    fn("SetAbsClkA(1)", SetAbsClk<0>),
    fn("SetAbsClkB(1)", SetAbsClk<1>),
};

}  // namespace

std::span<const LibraryEntry> edgeFunctions() { return kEdgeFunctions; }
std::span<const LibraryEntry> clockFunctions() { return kClockFunctions; }

}  // namespace veltmark::userfunc
