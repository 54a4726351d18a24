#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Pitch Bend: the input's value as the most significant seven bits of a bend (64 is the centre), the
// least significant seven bits 0.
struct PitchBendKind {
    static constexpr int kStatus = 0xE0;
    static constexpr std::int16_t kStartLastSent = 63;
    static constexpr InputDecl kInputs[] = {{0, "Bend", " Input", "Value to send", 0, Source::Mid}};
};
using MIDIPBendInstance = ValueOutInstance<ValueOutRecord, PitchBendKind>;
using MIDIPBend = ModuleType<MIDIPBendInstance>;

}  // namespace veltmark
