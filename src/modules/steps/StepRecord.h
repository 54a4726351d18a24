#pragma once
#include <array>
#include <cstdint>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"

namespace veltmark {

// The record of a sequencer of N stage values per snapshot, played by one stage input.
template <int N>
struct StepRecord : ModuleRecordHead {
    InputTable<1> In;  // the stage input's source per snapshot
    // Stage fastest, so the N values of one snapshot lie together, as module files keep them.
    std::array<std::uint8_t, N * kSnapshots> Values{};

    std::uint8_t& value(int stage, int snapshot) { return Values[stage + N * snapshot]; }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Values);
    }
};

}  // namespace veltmark
