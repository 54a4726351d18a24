#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// Its two connections, then per snapshot the mode: 1 follows the lowest, anything else the highest.
struct HiLoRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> LowMode{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(LowMode);
    }
};

// The highest, or lowest, value seen since the reset input was last non-zero; the reset acts on its level.
class HiLoInstance final : public InputFrame<HiLoRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kReset };
    static constexpr InputDecl kInputs[] = {
        {kValue, "", " Input to Test", "Value to test", 0},
        {kReset, "Rst", " Reset", "Reset", 1},
    };

    // The mode as recalled or ticked; a stored byte other than 0 or 1 is kept until the box is clicked.
    std::uint8_t LowMode = 0;
    int Extreme = 0;

    bool followsLowest() const { return LowMode == 1; }
    // Switching keeps the extreme: the next update follows the new mode from it.
    void setFollowsLowest(bool lowest) { LowMode = lowest ? 1 : 0; }

    void UpdateModule() override;
    void PatchChange() override {
        recallInputs();
        LowMode = rec().LowMode[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().LowMode[snapshot()] = LowMode;
    }
};

using HiLo = ModuleType<HiLoInstance>;

}  // namespace veltmark
