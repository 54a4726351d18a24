#pragma once
#include "modules/TypeList.h"
#include "modules/values/Bar.h"
#include "modules/values/Button.h"
#include "modules/values/Notes.h"
#include "modules/values/Keybd.h"
#include "modules/values/MouseOut.h"
#include "modules/values/Mousexy.h"
#include "modules/values/Number.h"
#include "modules/values/Pick.h"
#include "modules/values/Radio.h"
#include "modules/values/Strobe.h"
#include "modules/values/T127.h"
#include "modules/values/Value.h"

namespace veltmark {

// The values group, one line per type: its traits come from its registry row, its behaviour from its class.
using ValueTypes = TypeList<
    Installed<TypeId::Value, Value>,
    Installed<TypeId::Number, Number>,
    Installed<TypeId::T127, T127>,
    Installed<TypeId::Bar, Bar>,
    Installed<TypeId::VBar, VBar>,
    Installed<TypeId::Notes, Notes>,
    Installed<TypeId::Button, Button>,
    Installed<TypeId::Strobe, Strobe>,
    Installed<TypeId::Radio, Radio>,
    Installed<TypeId::Pick04, Pick04>,
    Installed<TypeId::Pick08, Pick08>,
    Installed<TypeId::Pick16, Pick16>,
    Installed<TypeId::Pick24, Pick24>,
    Installed<TypeId::Keybd, Keybd>,
    Installed<TypeId::Mousexy, Mousexy>,
    Installed<TypeId::MouseOut, MouseOut>>;

}  // namespace veltmark
