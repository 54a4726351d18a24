#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Ctrl Change Out: the input's value, unscaled, as the value of the controller set on the panel.
struct CtrlChangeKind {
    static constexpr int kStatus = 0xB0;
    static constexpr std::int16_t kStartLastSent = 0;
    static constexpr InputDecl kInputs[] = {{0, "Value", " Input", "Value to send", 0}};
};
using MIDICtrlInstance = ValueOutInstance<NumberedValueOutRecord, CtrlChangeKind>;
using MIDICtrl = ModuleType<MIDICtrlInstance>;

}  // namespace veltmark
