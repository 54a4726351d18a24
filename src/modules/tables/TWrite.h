#pragma once
#include "modules/tables/TableFrame.h"

namespace veltmark {

// TWrite: writes the value input into a step of a table on each rise of its write clock, and on every
// update while the clock is 126 (Turbo); it puts out what that step now holds.
class TWriteInstance final : public TableFrame<InputsRecord<4>> {
public:
    using TableFrame::TableFrame;

    enum Input { kClock, kStep, kTable, kValue };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Write", " Write Clock",
         "Write Clock: 0 to NZ transition or Turbo (126)  causes input to be written to table step", 3},
        {kStep, "Step", " Step Number", "Step to be written to", 0},
        {kTable, "Table", " Select Table Number", "Select Table Number", 1},
        {kValue, "Value", " Input", "Value to Write", 2},
    };
    static constexpr std::uint8_t kTurboClock = 126;

    // Unarmed when made or loaded: a clock already high waits for a 0.
    ClockEdge WriteClock = ClockEdge::unarmed();
    std::uint8_t Step = 0;   // the step and value inputs at the last enabled update, as the panel shows them
    std::uint8_t Value = 0;

    void UpdateModule() override {
        Step = input(kStep) & 127;
        takeTable(input(kTable));
        Value = input(kValue);
        const std::uint8_t clock = input(kClock);
        if (WriteClock.rises(clock) || clock == kTurboClock) table(TableNumber)[Step] = Value;
        sendOnChange(stored(Step));
        followTable();
    }
};

using TWrite = ModuleType<TWriteInstance>;

}  // namespace veltmark
