#pragma once
#include "modules/TypeList.h"
#include "modules/process/Bounds.h"
#include "modules/process/Level.h"
#include "modules/process/Mixer.h"
#include "modules/process/Octave.h"
#include "modules/process/Qscale.h"
#include "modules/process/Scaler.h"
#include "modules/process/XNote.h"

namespace veltmark {

// The process group, one line per type: its traits come from its registry row, its behaviour from its class.
using ProcessTypes = TypeList<
    Installed<TypeId::Bounds, Bounds>,
    Installed<TypeId::Scaler, Scaler>,
    Installed<TypeId::Level, Level>,
    Installed<TypeId::Octave, Octave>,
    Installed<TypeId::Mixer, Mixer>,
    Installed<TypeId::Qscale, Qscale>,
    Installed<TypeId::XNote, XNote>>;

}  // namespace veltmark
