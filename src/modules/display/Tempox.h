#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "modules/InputFrame.h"

namespace veltmark {

struct TempoxRecord : ModuleRecordHead {
    InputTable<4> In;
    std::array<std::uint8_t, 128> Reserved{};  // carried through as read

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// Tempo: a patch sets the clock's tempo and restarts the clocks. Input 0 gives the tempo (twice the value,
// four times with "Expanded Tempo", at least 1); a rise of input 1 sets it, a rise of input 2 restarts the
// clocks, in that order within one update. Input 3 is never read.
class TempoxInstance final : public InputFrame<TempoxRecord> {
public:
    using InputFrame::InputFrame;
    enum Input { kTempo, kStrobe, kReset, kUnused };
    static constexpr InputDecl kInputs[] = {
        {kTempo, "Tempo", " Tempo Value", "New Tempo (input x 2) to be set on strobe, below", 0, Source::Mid},
        {kStrobe, "Send", " Tempo Strobe", "Strobe (0 to nz) to set new tempo", 1},
        {kReset, "Reset", " Reset Strobe", "Strobe (0 to nz) to reset all clocks &  modules", 2},
        {kUnused, "", " Input", "Not used", 3}};

    // The tempo the next strobe sends, as the panel shows it.
    int NewTempo = 128;

    void UpdateModule() override;

private:
    // None until the first update, so that the box shows what a strobe sends from then on.
    std::optional<std::uint8_t> lastTempoIn_;
    ClockEdge strobe_ = ClockEdge::unarmed();
    ClockEdge reset_ = ClockEdge::unarmed();
};
using Tempox = ModuleType<TempoxInstance>;

}  // namespace veltmark
