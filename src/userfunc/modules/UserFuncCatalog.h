#pragma once
#include "modules/TypeList.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/UFX.h"
#include "userfunc/modules/ULM.h"
#include "userfunc/modules/ULR.h"

namespace veltmark {

// The user-function module types, one line per type.
using UserFuncTypes = TypeList<
    Installed<TypeId::UCalc4, userfunc::UFV>,
    Installed<TypeId::UCalc3, userfunc::UCV>,
    Installed<TypeId::UCalc0, userfunc::ULR>,
    Installed<TypeId::UCalc7, userfunc::UFO>,
    Installed<TypeId::UCalc6, userfunc::ULM>,
    Installed<TypeId::UCalc5, userfunc::UFX>>;

}  // namespace veltmark
