#pragma once
#include "modules/midi/MIDIPPIn.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Poly Press In.
class frmMIDIPPIn final : public frmMIDINumberIn<MIDIPPInInstance> {
public:
    frmMIDIPPIn(Desktop& desktop, TypeId type, int index)
        : frmMIDINumberIn(desktop, type, index, QStringLiteral("Key number to receive from")) {}
};

}  // namespace veltmark
