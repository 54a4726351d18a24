#pragma once
#include "modules/midi/MIDIPoly.h"
#include "modules/midi/frmMIDIValueOut.h"

namespace veltmark {

// The panel of Poly Press Out.
class frmMIDIPoly final : public frmMIDIValueOut<MIDIPolyInstance> {
public:
    frmMIDIPoly(Desktop& desktop, TypeId type, int index)
        : frmMIDIValueOut(desktop, type, index,
                          {QStringLiteral("Key"), QStringLiteral("Key number to send")}) {}
};

}  // namespace veltmark
