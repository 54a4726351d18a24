#pragma once
#include <array>
#include <cstdint>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"

namespace veltmark {

// The record of a knob sequencer of N knobs. Its head keeps the panel position in 16 bits with the
// knob look (Own) between top and left, the layout module files give these records.
template <int N>
struct KnobRecord : ModuleRecordHead {
    // KnobLook, kept in Own: the knob picture set in the low four bits, the Lock box in bit 4. One value
    // for the instance, not per snapshot.
    static constexpr std::int16_t kSetBits = 15;
    static constexpr std::int16_t kLockBit = 16;

    InputTable<1> In;  // the stage input's source per snapshot
    // Knob fastest, so the N values of one snapshot lie together, as module files keep them.
    std::array<std::uint8_t, N * kSnapshots> Values{};

    std::uint8_t& value(int knob, int snapshot) { return Values[knob + N * snapshot]; }

    template <class IO>
    void visit(IO& io) {
        visitVariantHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Values);
    }
};

}  // namespace veltmark
