#pragma once
#include <array>
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

struct FreeRecord : ModuleRecordHead {
    InputTable<4> In;
    // Unused by the program; a loaded file's bytes are written back as they came.
    std::array<std::uint8_t, 256> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// A gate that counts the updates of its own pass, without a divider: a period of Duration x Multiplier
// updates, 127 for the share of it that % On gives and 0 for the rest. Hold stops it at a period's start.
class FreeInstance final : public InputFrame<FreeRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kMultiplier, kPercentOn, kHold, kDuration };
    static constexpr InputDecl kInputs[] = {
        {kMultiplier, "Mult", " Multiplier", "Duration multiplier", 0},
        {kPercentOn, "% On", " % On", "Gate-On time", 1, Source::Mid},
        {kHold, "Hold", " Hold", "NZ causes Hold", 2},
        {kDuration, "Dur", " Duration", "Duration in ticks", 3},
    };
    static constexpr OutputShown kShows = OutputShown::Lamp;

    std::int16_t TickCount = 0;  // the place in the current period; the gate is Out

    void UpdateModule() override;
};

using Free = ModuleType<FreeInstance>;

}  // namespace veltmark
