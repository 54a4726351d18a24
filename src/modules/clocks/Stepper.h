#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using StepperRecord = ClockInputsRecord<5>;

// A count that steps on its own timing: once per period of the Duration divider, or on every update in
// Turbo; up from 0 to Limit and round to 0, or down while Reverse is non-zero. Reset (and the clock's reset)
// puts it to 0 before Hold, and Hold stops it before the divider.
class StepperInstance final : public ClockFrame<StepperRecord> {
public:
    using ClockFrame::ClockFrame;

    static constexpr int kDuration = 0;
    static constexpr int kReverse = 1;
    static constexpr int kReset = 2;
    static constexpr int kHold = 3;
    static constexpr int kLimit = 4;

    std::int16_t Count = 0;  // the output, shown in the panel's box
    DurationMode Mode = DurationMode::Code;  // "Dur" plain or marked, or "Turbo"

    // Limit on " On (127)", the rest on " Off (0)".
    void Form_Load() override;
    // Limit on " On (127)" in every snapshot.
    void SetSnapshotDefaults() override;
    void UpdateModule() override;

private:
    // Puts the count on the bus on every step and reset, changed or not.
    void sendCount() { writeOutput(static_cast<std::uint8_t>(Count)); }
};

using Stepper = ModuleType<StepperInstance>;

}  // namespace veltmark
