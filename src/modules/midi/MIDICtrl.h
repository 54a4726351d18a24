#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Ctrl Change Out: the input's value, unscaled, as the value of the controller set on the panel.
using MIDICtrlInstance = ValueOutInstance<NumberedValueOutRecord, ValueOutKind{0xB0, Source::Off, 0}>;
using MIDICtrl = ModuleType<MIDICtrlInstance>;

}  // namespace veltmark
