#pragma once
#include "modules/midi/MIDIKeyVel.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Key Velocity, named "Vel-" and its number.
class frmMIDIKeyVel final : public frmMIDIVoiceIn<MIDIKeyVelInstance> {
public:
    frmMIDIKeyVel(Desktop& desktop, TypeId type, int index)
        : frmMIDIVoiceIn(desktop, type, index, "Vel-") {}
};

}  // namespace veltmark
