#pragma once
#include "engine/MidiIn.h"
#include "modules/files/MidiNumberIn.h"

namespace veltmark {

// MIDI Poly In: the last poly key pressure of the key its input names.
class MIDIPInInstance final : public MidiNumberIn<&MidiIn::MidiInPolyPressure> {
public:
    using MidiNumberIn::MidiNumberIn;
    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Poly Key number to receive from", 0}};
};

using MIDIPIn = ModuleType<MIDIPInInstance>;

}  // namespace veltmark
