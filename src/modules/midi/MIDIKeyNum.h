#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Key Number: the key of the chosen voice of the slot, kept after its note-off until the voice takes
// another note; or ("All") the key of the last note played on the slot. Disabled, it puts out 0.
class MIDIKeyNumInstance final : public MidiVoiceInInstance {
public:
    static constexpr bool kUpdatesWhileOff = true;

    using MidiVoiceInInstance::MidiVoiceInInstance;

    void UpdateModule() override;
};

using MIDIKeyNum = ModuleType<MIDIKeyNumInstance>;

}  // namespace veltmark
