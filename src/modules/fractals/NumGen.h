#pragma once
#include <cstdint>

#include "modules/random/ChoiceFrame.h"

namespace veltmark {

// Num Gen: on each clock edge the digit sum of a 20-bit counter in base Base + 2, plus Offset, at most
// 127; then the counter moves by Step + 1, backwards while Reverse is non-zero, wrapping. Reset and the
// reset pulse, while the clock is high, restart it at Seed, or at Seed x 8192 when ticked, and step at once.
class NumGenInstance final : public ChoiceFrame<ChoiceRecord<7, true>> {
public:
    using ChoiceFrame::ChoiceFrame;

    enum Input { kClock, kBase, kStep, kReverse, kSeed, kReset, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition for new output", 0},
        {kBase, "Base", " Base", "Number base 2-127 (0 or 1 same as 2)", 1},
        {kStep, "Step", " Step", "Step size -1 (0=1, 1=2, etc.)", 2},
        {kReverse, "Rev", " Reverse", "NZ=Reverse pattern", 3},
        {kSeed, "", " Seed", "Starting point 0-127 ( X 8192 if button pressed)", 4},
        {kReset, "Rst", " Reset", "NZ to reset to start and hold", 5},
        {kOffset, "Ofst", " Offset", "Offset: added to result", 6},
    };

    static constexpr std::int32_t kCounterMask = 1048575;

    std::int32_t N = 0;  // the counter, 0..1048575
    bool Armed = false;  // the clock was 0, or a reset ran, since the last step

    static std::int16_t DigitSum(std::int32_t n, int base);

    void UpdateModule() override;
};

using NumGen = ModuleType<NumGenInstance>;

}  // namespace veltmark
