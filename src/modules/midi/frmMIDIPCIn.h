#pragma once
#include "modules/midi/MIDIPCIn.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of Prog Change In.
class frmMIDIPCIn final : public frmMIDIInBase<MIDIPCInInstance> {
public:
    using frmMIDIInBase::frmMIDIInBase;
};

}  // namespace veltmark
