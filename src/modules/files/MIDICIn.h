#pragma once
#include "engine/MidiIn.h"
#include "modules/files/MidiNumberIn.h"

namespace veltmark {

// MIDI Ctrl In: the last value of the controller its input names.
class MIDICInInstance final : public MidiNumberIn<&MidiIn::MidiInCC> {
public:
    using MidiNumberIn::MidiNumberIn;
    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Control number to receive from", 0}};
};

using MIDICIn = ModuleType<MIDICInInstance>;

}  // namespace veltmark
