#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Poly Press Out: the input's value as the pressure of the key set on the panel, sounding or not.
using MIDIPolyInstance = ValueOutInstance<NumberedValueOutRecord, ValueOutKind{0xA0, Source::Off, 0}>;
using MIDIPoly = ModuleType<MIDIPolyInstance>;

}  // namespace veltmark
