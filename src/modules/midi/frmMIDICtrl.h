#pragma once
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/frmMIDIValueOut.h"

namespace veltmark {

// The panel of Ctrl Change Out.
class frmMIDICtrl final : public frmMIDIValueOut<MIDICtrlInstance> {
public:
    frmMIDICtrl(Desktop& desktop, TypeId type, int index)
        : frmMIDIValueOut(desktop, type, index,
                          {QStringLiteral("Ctrl"), QStringLiteral("Control number to send")}) {}
};

}  // namespace veltmark
