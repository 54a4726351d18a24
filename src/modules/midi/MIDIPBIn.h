#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Pitch Bend In: the upper seven bits of the bend last received on the slot, 64 at the centre and before
// any bend has come; the lower seven bits are not kept.
class MIDIPBInInstance final : public MidiInInstance<MidiInRecord> {
public:
    using MidiInInstance::MidiInInstance;

    void UpdateModule() override { writeOutput(engine_.midiIn.MidiInBend[channelSlot()]); }
};

using MIDIPBIn = ModuleType<MIDIPBInInstance>;

}  // namespace veltmark
