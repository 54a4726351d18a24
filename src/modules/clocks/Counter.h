#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using CounterRecord = ClockInputsRecord<5>;

// Counts the rising edges of its Clock input: up from 0 to Limit and round to 0, or down while Reverse is
// non-zero. Hold lets edges pass uncounted; Reset (and the clock's reset) holds the count at 0, or at
// Limit while Hold is non-zero too.
class CounterInstance final : public ClockFrame<CounterRecord> {
public:
    using ClockFrame::ClockFrame;

    static constexpr int kClock = 0;
    static constexpr int kReverse = 1;
    static constexpr int kReset = 2;
    static constexpr int kHold = 3;
    static constexpr int kLimit = 4;

    std::int16_t Count = 0;
    // A reset marks the input as high, so a clock still up when the reset ends waits for its next rise.
    ClockEdge Clock;

    // Limit on " On (127)", the rest on " Off (0)".
    void Form_Load() override;
    // Limit on " On (127)" in every snapshot.
    void SetSnapshotDefaults() override;
    void UpdateModule() override;
};

using Counter = ModuleType<CounterInstance>;

}  // namespace veltmark
