#pragma once
#include "modules/TypeList.h"
#include "modules/logic/Flip.h"
#include "modules/logic/GHold.h"
#include "modules/logic/Gates.h"
#include "modules/logic/LogiAND.h"
#include "modules/logic/LogiEQ0.h"
#include "modules/logic/LogiNE0.h"
#include "modules/logic/LogiOR.h"
#include "modules/logic/LogiXOR.h"
#include "modules/logic/PatternFrame.h"
#include "modules/logic/Pulse.h"
#include "modules/logic/Shift.h"
#include "modules/logic/Sync.h"

namespace veltmark {

// The logic group, one line per type: its traits come from its registry row, its behaviour from its class.
using LogicTypes = TypeList<
    Installed<TypeId::LogiAND, LogiAND>,
    Installed<TypeId::LogiOR, LogiOR>,
    Installed<TypeId::LogiXOR, LogiXOR>,
    Installed<TypeId::LogiEQ0, LogiEQ0>,
    Installed<TypeId::LogiNE0, LogiNE0>,
    Installed<TypeId::Invert, Invert>,
    Installed<TypeId::Mask, Mask>,
    Installed<TypeId::Shift, Shift>,
    Installed<TypeId::Gates, Gates>,
    Installed<TypeId::Sync, Sync>,
    Installed<TypeId::GHold, GHold>,
    Installed<TypeId::Flip, Flip>,
    Installed<TypeId::Pulse, Pulse>>;

}  // namespace veltmark
