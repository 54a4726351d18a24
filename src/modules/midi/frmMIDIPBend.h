#pragma once
#include "modules/midi/MIDIPBend.h"
#include "modules/midi/frmMIDIValueOut.h"

namespace veltmark {

// The panel of Pitch Bend.
class frmMIDIPBend final : public frmMIDIValueOut<MIDIPBendInstance> {
public:
    frmMIDIPBend(Desktop& desktop, TypeId type, int index)
        : frmMIDIValueOut(desktop, type, index, {}) {}
};

}  // namespace veltmark
