#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Prog Change In: the program number last received on the slot.
class MIDIPCInInstance final : public MidiInInstance<MidiInRecord> {
public:
    using MidiInInstance::MidiInInstance;

    void UpdateModule() override { writeOutput(engine_.midiIn.MidiInProgram[channelSlot()]); }
};

using MIDIPCIn = ModuleType<MIDIPCInInstance>;

}  // namespace veltmark
