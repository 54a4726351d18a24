#pragma once
#include "modules/midi/MidiInFrame.h"

namespace veltmark {

// Key Velocity: the note-on velocity of the chosen voice of the slot while it holds its note, 0 after
// its note-off: a gate as high as the velocity. On "All", a trigger one update long at each note played
// on the slot: the note's velocity, then 0. Disabled, it keeps its output, and a note played meanwhile
// triggers when it is enabled again.
class MIDIKeyVelInstance final : public MidiVoiceInInstance {
public:
    using MidiVoiceInInstance::MidiVoiceInInstance;

    void UpdateModule() override;
};

using MIDIKeyVel = ModuleType<MIDIKeyVelInstance>;

}  // namespace veltmark
