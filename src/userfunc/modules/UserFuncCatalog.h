#pragma once
#include "modules/TypeList.h"
#include "userfunc/modules/UC1.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UCXV.h"
#include "userfunc/modules/UF2.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/UFSldr.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/UFX.h"
#include "userfunc/modules/UFXV.h"
#include "userfunc/modules/ULM.h"
#include "userfunc/modules/ULR.h"

namespace veltmark {

// The user-function module types, one line per type.
using UserFuncTypes = TypeList<
    Installed<TypeId::UCalc4, userfunc::UFV>,
    Installed<TypeId::UCalc3, userfunc::UCV>,
    Installed<TypeId::UCalc1, userfunc::UC1>,
    Installed<TypeId::UCalc2, userfunc::UF2>,
    Installed<TypeId::UCalcXC, userfunc::UCXV>,
    Installed<TypeId::UCalcXV, userfunc::UFXV>,
    Installed<TypeId::UFSldr, userfunc::UFSldr>,
    Installed<TypeId::UCalc0, userfunc::ULR>,
    Installed<TypeId::UCalc7, userfunc::UFO>,
    Installed<TypeId::UCalc6, userfunc::ULM>,
    Installed<TypeId::UCalc5, userfunc::UFX>>;

}  // namespace veltmark
