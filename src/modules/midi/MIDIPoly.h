#pragma once
#include "modules/midi/MidiValueOut.h"

namespace veltmark {

// Poly Press Out: the input's value as the pressure of the key set on the panel, sounding or not.
struct PolyPressKind {
    static constexpr int kStatus = 0xA0;
    static constexpr std::int16_t kStartLastSent = 0;
    static constexpr InputDecl kInputs[] = {{0, "Press", " Input", "Value to send", 0}};
};
using MIDIPolyInstance = ValueOutInstance<NumberedValueOutRecord, PolyPressKind>;
using MIDIPoly = ModuleType<MIDIPolyInstance>;

}  // namespace veltmark
