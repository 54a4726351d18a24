#pragma once
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Key Number, named "Key-" and its number.
class frmMIDIKeyNum final : public frmMIDIVoiceIn<MIDIKeyNumInstance> {
public:
    frmMIDIKeyNum(Desktop& desktop, TypeId type, int index)
        : frmMIDIVoiceIn(desktop, type, index, "Key-") {}
};

}  // namespace veltmark
