#pragma once
#include <array>
#include <cstdint>

#include "modules/logic/LogicFrame.h"

namespace veltmark {

struct ShiftRecord : InputsRecord<2> {
    std::array<std::uint8_t, kSnapshots> LeftFlag{};
    std::array<std::uint8_t, kSnapshots> RotFlag{};

    template <class IO>
    void visit(IO& io) {
        InputsRecord<2>::visit(io);
        io.u8s(LeftFlag);
        io.u8s(RotFlag);
    }
};

// Shifts or rotates its value within 7 bits, right unless Left is ticked, by the amount input up to 7.
class ShiftInstance final : public InputFrame<ShiftRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kAmount };
    static constexpr InputDecl kInputs[] = {
        {kValue, "In", " Input", "Value to be shifted", 0},
        {kAmount, "Shift", " Shift Amount", "bits to shift (0-7)", 1},
    };

    // The check boxes as the record stores them; they reach it at the next store.
    std::uint8_t LeftShift = 0;  // not "Left": that name is the panel's place, which the type protocol reads
    std::uint8_t Rot = 0;

    void PatchChange() override;
    void PatchStore() override;
    void UpdateModule() override;
    void setLeft(bool on);
    void setRot(bool on);
};

using Shift = ModuleType<ShiftInstance>;

}  // namespace veltmark
