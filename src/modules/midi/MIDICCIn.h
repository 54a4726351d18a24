#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Ctrl Change In: the value of the chosen controller last received on the slot.
class MIDICCInInstance final : public MidiNumberInInstance {
public:
    using MidiNumberInInstance::MidiNumberInInstance;

    void UpdateModule() override { writeOutput(engine_.midiIn.MidiInCC[entry()]); }
};

using MIDICCIn = ModuleType<MIDICCInInstance>;

}  // namespace veltmark
