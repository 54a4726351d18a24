#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using StepperRecord = InputsRecord<5>;

// A count that steps on its own timing: once per period of the Duration divider, or on every update in
// Turbo; up from 0 to Limit and round to 0, or down while Reverse is non-zero. Reset (and the clock's reset)
// puts it to 0 before Hold, and Hold stops it before the divider.
class StepperInstance final : public InputFrame<StepperRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kDuration, kReverse, kReset, kHold, kLimit };
    // The face shows Limit second; a new Stepper counts to 127 in every snapshot.
    static constexpr InputDecl kInputs[] = {
        {kDuration, "Dur", " Duration",
         "Duration: 0=1/8th, 1=1/4th, 2-96=ticks; 97-109=same as Note; 126/127=turbo", 0},
        {kReverse, "Rev", " Reverse", "NZ causes descending count", 2},
        {kReset, "Rset", " Reset", "NZ sets to 0 and holds", 3},
        {kHold, "Hold", " Hold", "NZ holds without resetting count", 4},
        {kLimit, "Limit", " Limit", "Limit of count", 1, Source::On, InputStart::EverySnapshot},
    };

    std::int16_t Count = 0;  // the output
    DurationMode Mode = DurationMode::Code;  // "Dur" plain or marked, or "Turbo"

    void UpdateModule() override;
    CaptionMark captionMark(int input) const { return input == kDuration ? durationMark(Mode) : CaptionMark{}; }

private:
    // Puts the count on the bus on every step and reset, changed or not.
    void sendCount() { send(static_cast<std::uint8_t>(Count)); }
};

using Stepper = ModuleType<StepperInstance>;

}  // namespace veltmark
