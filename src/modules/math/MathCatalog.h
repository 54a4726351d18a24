#pragma once
#include "modules/TypeList.h"
#include "modules/math/Add.h"
#include "modules/math/Add2.h"
#include "modules/math/AddDiv.h"
#include "modules/math/Carry.h"
#include "modules/math/Div.h"
#include "modules/math/Minus.h"
#include "modules/math/Modu.h"
#include "modules/math/MulAdd.h"
#include "modules/math/MulDiv.h"
#include "modules/math/Mult.h"
#include "modules/math/Percent.h"
#include "modules/math/Unity.h"

namespace veltmark {

// The math group, one line per type: its traits come from its registry row, its behaviour from its class.
using MathTypes = TypeList<
    Installed<TypeId::Add, Add>,
    Installed<TypeId::Add2, Add2>,
    Installed<TypeId::AddDiv, AddDiv>,
    Installed<TypeId::Carry, Carry>,
    Installed<TypeId::Div, Div>,
    Installed<TypeId::Minus, Minus>,
    Installed<TypeId::Modu, Modu>,
    Installed<TypeId::MulAdd, MulAdd>,
    Installed<TypeId::MulDiv, MulDiv>,
    Installed<TypeId::Mult, Mult>,
    Installed<TypeId::Percent, Percent>,
    Installed<TypeId::Unity, Unity>>;

}  // namespace veltmark
