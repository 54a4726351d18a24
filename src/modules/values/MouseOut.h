#pragma once
#include <array>
#include <cstdint>

#include "modules/values/Mousexy.h"
#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Mouse Out: per snapshot the pair (value chosen 0..11, pad chosen).
struct MouseOutRecord : ModuleRecordHead {
    std::array<std::uint8_t, 2 * kSnapshots> Pairs{};

    std::uint8_t& OutputSel(int s) { return Pairs[2 * s]; }
    std::uint8_t& PadSel(int s) { return Pairs[2 * s + 1]; }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Pairs);
    }
};

// Puts one value of one mouse pad on the bus: a puck's place across or up, or the buttons held on it.
// Runs in the passes and writes only when the value changes.
class MouseOutInstance final : public Instance<MouseOutRecord> {
public:
    using Instance::Instance;
    using FamilyState = MousePadTables;
    static constexpr int kOutputs = 12;  // puck * 3 + channel
    static constexpr const char* kOutputNames[kOutputs] = {"YX", "YY", "YB", "GX", "GY", "GB",
                                                           "RX", "RY", "RB", "OX", "OY", "OB"};

    int OutputSel = 0;
    int PadSel = 0;
    int PadItems = 1;  // the pad list: "1" .. PadItems
    int PadListPos = 0;  // the pad chosen in the list; -1 for a pad beyond it
    std::uint8_t LastOut = 0;

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;
    // Lists every slot of the mouse pads, live or free, or "1" without any pad.
    void ResetInputs() override;

    // A choice in the value list; a value beyond it (a damaged file) reads the first.
    void chooseOutput(int pos) { OutputSel = pos >= 0 && pos < kOutputs ? pos : 0; }
    void choosePad(int pos);
};

using MouseOut = ModuleType<MouseOutInstance>;

}  // namespace veltmark
