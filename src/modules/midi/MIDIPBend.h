#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Pitch Bend: the input's value as the most significant seven bits of a bend (64 is the centre), the
// least significant seven bits 0.
using MIDIPBendInstance = ValueOutInstance<ValueOutRecord, ValueOutKind{0xE0, Source::Mid, 63}>;
using MIDIPBend = ModuleType<MIDIPBendInstance>;

}  // namespace veltmark
