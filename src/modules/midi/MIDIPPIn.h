#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Poly Press In: the pressure last received for the chosen key on the slot.
class MIDIPPInInstance final : public MidiNumberInInstance {
public:
    using MidiNumberInInstance::MidiNumberInInstance;

    void UpdateModule() override { writeOutput(engine_.midiIn.MidiInPolyPressure[entry()]); }
};

using MIDIPPIn = ModuleType<MIDIPPInInstance>;

}  // namespace veltmark
