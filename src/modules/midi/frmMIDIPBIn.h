#pragma once
#include "modules/midi/MIDIPBIn.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Pitch Bend In.
class frmMIDIPBIn final : public frmMIDIInBase<MIDIPBInInstance> {
public:
    using frmMIDIInBase::frmMIDIInBase;
};

}  // namespace veltmark
