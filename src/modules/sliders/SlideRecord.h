#pragma once
#include <array>
#include <cstdint>

#include "engine/Timers.h"
#include "modules/steps/StepRecord.h"

namespace veltmark {

// The record of a slider sequencer of N stages: a step sequencer's values and stage input, with the
// short head of the knob-like families and a scale limit per snapshot.
template <int N>
struct SlideRecord : StepRecord<N> {
    // The top of the range the panel shows and sends, 1..127; a foreign file may hold 0 here, which the
    // record keeps and the instance plays as 1.
    std::array<std::uint8_t, kSnapshots> ScaleLimit{};

    template <class IO>
    void visit(IO& io) {
        this->visitVariantHead(io);
        io.strings(this->In.Name);
        io.i16s(this->In.Pos);
        io.u8s(this->Values);
        io.u8s(ScaleLimit);
    }
};

}  // namespace veltmark
