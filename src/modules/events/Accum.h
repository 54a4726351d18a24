#pragma once
#include <array>
#include <cstdint>

#include "modules/events/EventFrame.h"

namespace veltmark {

// Its six connections, then per snapshot the box "Rev": 0 reverses at the bounds, anything else stays.
struct AccumRecord : ModuleRecordHead {
    InputTable<6> In;
    std::array<std::uint8_t, kSnapshots> AutoOff{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(AutoOff);
    }
};

// A running sum: each clock edge adds Value counting up, or subtracts it counting down, stopping at the
// bound ahead and turning there unless "Rev" is in. A Reverse edge turns it; a non-zero Reset reloads Lower.
class AccumInstance final : public InputFrame<AccumRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kClock, kValue, kReverse, kReset, kUpper, kLower };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition accumulates value to output", 0},
        {kValue, "Value", " Value", "Value to accumulate", 1},
        {kReverse, "", " Reverse", "Strobe (0->NZ) to reverse direction", 2},
        {kReset, "Rst", " Reset", "NZ=Reset output to Lower; direction to Up", 3},
        {kUpper, "High", " Upper", "Upper limit", 4, Source::On},
        {kLower, "Low", " Lower", "Lower limit", 5},
    };

    // The box as recalled or clicked; a stored non-zero byte is kept until the box is clicked.
    std::uint8_t AutoOff = 0;
    bool Descending = false;
    int Sum = 0;

    bool staysAtBounds() const { return AutoOff != 0; }
    void setStaysAtBounds(bool stays) { AutoOff = stays ? 1 : 0; }

    void UpdateModule() override;
    void PatchChange() override {
        recallInputs();
        AutoOff = rec().AutoOff[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().AutoOff[snapshot()] = AutoOff;
    }

private:
    ClockEdge clock_ = ClockEdge::unarmed();
    ClockEdge reverse_ = ClockEdge::unarmed();
};

using Accum = ModuleType<AccumInstance>;

}  // namespace veltmark
