#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "modules/events/EventFrame.h"

namespace veltmark {

// Its three connections, then 128 bytes no code reads, kept from the file read to the file written.
struct TallyRecord : ModuleRecordHead {
    InputTable<3> In;
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// How many distinct values "In" showed at the clock's rises, at most 127; a non-zero "Rst" starts afresh.
class TallyInstance final : public InputFrame<TallyRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kClock, kIn, kReset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: each 0 to NZ transition counts input value toward tally", 0},
        {kIn, "In", " Input to Tally", "Input to tally", 1},
        {kReset, "Rst", " Reset", "Reset counter and start new tally", 2},
    };

    void UpdateModule() override {
        // The reset leaves the clock unread, so an edge armed before it is taken after it.
        if (input(kReset) != 0)
            seen_.clear();
        else if (clock_.rises(input(kClock)))
            seen_.mark(input(kIn));
        sendOnChange(static_cast<std::uint8_t>(std::min(seen_.count, 127)));
    }

private:
    ClockEdge clock_ = ClockEdge::unarmed();
    SeenValues seen_;
};

using Tally = ModuleType<TallyInstance>;

}  // namespace veltmark
