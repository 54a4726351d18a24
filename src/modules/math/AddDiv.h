#pragma once
#include <array>
#include <cstdint>

#include "modules/math/MathFrame.h"

namespace veltmark {

// Its four connections, then per snapshot whether input 3 is subtracted, then bytes kept for later use.
struct AddDivRecord : ModuleRecordHead {
    InputTable<4> In;
    std::array<std::uint8_t, kSnapshots> Negate{};
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Negate);
        io.u8s(Reserved);
    }
};

// (input 1 + input 2 + input 3) / input 4, or with Negate ticked (input 1 + input 2 - input 3) / input 4;
// the quotient truncated, a divisor of 0 counting as 1, capped at 127. A negative quotient goes out as 0.
class AddDivInstance final : public CappedFrame<AddDivRecord> {
public:
    using CappedFrame::CappedFrame;

    enum Input { kInput1, kInput2, kInput3, kDivisor };
    static constexpr InputDecl kInputs[] = {
        {kInput1, "+", " Input 1", "Value to Add", 0},
        {kInput2, "+", " Input 2", "Value to Add", 1},
        {kInput3, "+", " Input 3", "Value to Add (or Subtract)", 2},
        {kDivisor, "/", " Input 4", "Value to divide sum by", 3},
    };

    // The Negate box as recalled or ticked: 1 subtracts input 3; any other value adds it. A value other
    // than 0 or 1 from a file is kept as it is until the box is ticked or unticked.
    std::uint8_t Negate = 0;

    bool subtracts() const { return Negate == 1; }
    // What ticking or unticking the box does: live at once, stored with the next snapshot store.
    void setSubtracts(bool subtract) { Negate = subtract ? 1 : 0; }
    // Input 3's sign reads "-" while it is subtracted.
    CaptionMark captionMark(int input) const {
        return input == kInput3 && subtracts() ? CaptionMark{false, "-"} : CaptionMark{};
    }

    // A loaded instance is named after its slot, whatever name its record holds.
    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;
};

using AddDiv = ModuleType<AddDivInstance>;

}  // namespace veltmark
