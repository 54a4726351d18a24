#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using CounterRecord = InputsRecord<5>;

// Counts the rising edges of its Clock input: up from 0 to Limit and round to 0, or down while Reverse is
// non-zero. Hold lets edges pass uncounted; Reset (and the clock's reset) holds the count at 0, or at
// Limit while Hold is non-zero too.
class CounterInstance final : public InputFrame<CounterRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kClock, kReverse, kReset, kHold, kLimit };
    // The face shows Limit second; a new Counter counts to 127 in every snapshot.
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Gate edge steps output", 0},
        {kReverse, "Rev", " Reverse", "NZ causes descending count", 2},
        {kReset, "Rset", " Reset", "NZ sets to 0 and holds", 3},
        {kHold, "Hold", " Hold", "NZ holds without resetting count", 4},
        {kLimit, "Limit", " Limit", "Limit of count", 1, Source::On, InputStart::EverySnapshot},
    };

    std::int16_t Count = 0;  // the output
    // A reset marks the input as high, so a clock still up when the reset ends waits for its next rise.
    ClockEdge Clock;

    void UpdateModule() override;
};

using Counter = ModuleType<CounterInstance>;

}  // namespace veltmark
