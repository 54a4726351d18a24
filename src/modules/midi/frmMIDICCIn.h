#pragma once
#include "modules/midi/MIDICCIn.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Ctrl Change In.
class frmMIDICCIn final : public frmMIDINumberIn<MIDICCInInstance> {
public:
    frmMIDICCIn(Desktop& desktop, TypeId type, int index)
        : frmMIDINumberIn(desktop, type, index, QStringLiteral("Control number to receive from")) {}
};

}  // namespace veltmark
