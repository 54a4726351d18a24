#pragma once
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// Values above the duration codes mean what each type makes of them; the gate types play on this code.
inline constexpr int kLastDurationCode = kDurationCodes - 1;
inline constexpr std::int16_t kStandInCode = 6;
// The Duration value for a step on every update, where a type has one.
inline constexpr std::uint8_t kTurboDuration = 126;

// How a clock type takes its Duration input on the current update; its panel shows it on the input's label.
enum class DurationMode : std::uint8_t {
    Code,     // a duration code: its divider
    StandIn,  // a value above the codes, played on code 6; the label is marked
    Turbo,    // a step on every update
    Hold,     // held at the start
};

// The Duration input's caption as a clock panel shows it: plain for a code, marked otherwise.
constexpr CaptionMark durationMark(DurationMode mode) {
    switch (mode) {
    case DurationMode::Code: return {};
    case DurationMode::StandIn: return {true, nullptr};
    case DurationMode::Turbo: return {true, "Turbo"};
    case DurationMode::Hold: return {true, "Hold"};
    }
    return {};
}

// The gate of the Clock and the Arpeggio: it starts on every firing of the divider that the Duration input
// names and stays up for the share of the divider's period that the % On input gives.
struct NoteGate {
    enum class Phase : std::uint8_t { Starts, Stays, Ends };

    std::uint8_t Duration = 0;   // the input values the on-time was worked out for
    std::uint8_t Percent = 0;
    std::int16_t Code = 0;       // the divider played: Duration, or the stand-in for a value above the codes
    std::int32_t OnCount = 0;    // updates the gate stays up after the update that starts it
    std::int32_t Countdown = 0;  // of the gate that is up

    // Takes the inputs; the on-time is worked out again only when one of them changed, and a gate that is
    // up keeps its countdown.
    void follow(const Timers& timers, std::uint8_t duration, std::uint8_t percent) {
        if (duration == Duration && percent == Percent) return;
        Duration = duration;
        Percent = percent;
        Code = duration > kLastDurationCode ? kStandInCode : duration;
        OnCount = timers.DurationPercent(Code, percent);
    }

    // One update: the gate starts when the divider fires, else it stays while its countdown runs and ends.
    Phase advance(const Timers& timers) {
        if (timers.DurationCount[Code] == 0) {
            Countdown = OnCount;
            return Phase::Starts;
        }
        if (Countdown > 0) {
            --Countdown;
            return Phase::Stays;
        }
        return Phase::Ends;
    }

    // Held: the gate is down and stays down until the next firing.
    void stop() { Countdown = 0; }

    DurationMode mode() const { return Duration > kLastDurationCode ? DurationMode::StandIn : DurationMode::Code; }
};

}  // namespace veltmark
