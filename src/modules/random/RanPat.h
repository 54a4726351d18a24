#pragma once
#include "modules/random/ChoiceFrame.h"

namespace veltmark {

// Pattern Rand: walks one of the two random tables built at start-up, from entry Pattern x 128, one entry
// per clock edge, forwards or, with Reverse, backwards through the whole table. Each step plays the entry
// scaled by Scale and raised by Offset, at most 127. Its Reset input and the reset pulse put the walk back
// to the pattern's start and play that entry on every update while they last. Ticked, the walk reads the
// smooth table.
class RanPatInstance final : public ChoiceFrame<ChoiceRecord<6, false>> {
public:
    using ChoiceFrame::ChoiceFrame;

    enum Input { kClock, kPattern, kReverse, kReset, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition for new output", 0},
        {kPattern, "Pat#", " Pattern", "Select fixed random pattern number 0-127", 1},
        {kReverse, "Rev", " Reverse", "Reverse: runs pattern backwards", 2},
        {kReset, "Rset", " Reset", "NZ=Reset to pattern start and hold", 3},
        {kScale, "Scale", " Scale", "Scale: maximum value that may be returned", 4, Source::On},
        {kOffset, "Ofst", " Offset", "Offset: added to result", 5},
    };

    std::int16_t Position = 0;  // the table entry the next step plays
    bool Armed = false;         // the clock was 0, or a reset ran, since the last step

    void UpdateModule() override;
};

using RanPat = ModuleType<RanPatInstance>;

}  // namespace veltmark
