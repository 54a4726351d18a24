#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/events/Delay.h"

namespace veltmark {

// Its connection, then per snapshot the tapped Delay's instance index.
struct DLTapRecord : ModuleRecordHead {
    InputTable<1> In;
    std::array<std::uint8_t, kSnapshots> TapIndex{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(TapIndex);
    }
};

// Reads a chosen Delay's line at a delay of its own; the Delay's updates drive it.
class DLTapInstance final : public InputFrame<DLTapRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kTime };
    static constexpr InputDecl kInputs[] = {
        {kTime, "", " Delay", "Delay time in 32nds or ticks", 0},
    };

    // The tapped Delay as recalled or picked. A stored byte beyond the Delay slots is kept as it is and
    // read as a line index by its low seven bits.
    std::uint8_t TapIndex = 0;

    // The entries of the list: one per Delay slot, free slots included; one while there is no Delay.
    int choices() const;
    // The list entry shown as chosen; -1 for a stored choice the list does not hold.
    int shownChoice() const { return TapIndex < choices() ? TapIndex : -1; }
    // What picking list entry `entry` does: read from the next update, stored with the next snapshot store.
    void choose(int entry);

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override {
        recallInputs();
        TapIndex = rec().TapIndex[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().TapIndex[snapshot()] = TapIndex;
    }

private:
    ModuleTypeProcs* delay_ = nullptr;
    DelayLines* lines_ = nullptr;
};

using DLTap = ModuleType<DLTapInstance>;

}  // namespace veltmark
