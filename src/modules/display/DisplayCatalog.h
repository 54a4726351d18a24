#pragma once
#include "modules/TypeList.h"
#include "modules/display/IPLink.h"
#include "modules/display/Info.h"
#include "modules/display/InfoButPic.h"
#include "modules/display/InfoButton.h"
#include "modules/display/InfoPic.h"
#include "modules/display/Meter.h"
#include "modules/display/Pitch.h"
#include "modules/display/Tempox.h"
#include "modules/display/Tnames.h"
#include "modules/display/ToneTbl.h"

namespace veltmark {

// The display group, one line per type: its traits come from its registry row, its behaviour from its class.
using DisplayTypes = TypeList<
    Installed<TypeId::Meter, Meter>,
    Installed<TypeId::Pitch, Pitch>,
    Installed<TypeId::Bits, Bits>,
    Installed<TypeId::IPLink, IPLink>,
    Installed<TypeId::Tempox, Tempox>,
    Installed<TypeId::ToneTbl, ToneTbl>,
    Installed<TypeId::Tnames, Tnames>,
    Installed<TypeId::Info, Info>,
    Installed<TypeId::InfoButton, InfoButton>,
    Installed<TypeId::InfoPic, InfoPic>,
    Installed<TypeId::InfoButPic, InfoButPic>>;

}  // namespace veltmark
