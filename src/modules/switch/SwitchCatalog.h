#pragma once
#include "modules/TypeList.h"
#include "modules/switch/Latest.h"
#include "modules/switch/Relay.h"
#include "modules/switch/SelOut.h"
#include "modules/switch/Selct.h"
#include "modules/switch/Switch.h"

namespace veltmark {

// The sized Switch family, one type per size of kSwitchSizes.
using SwitchSizedTypes = SizedTypes<kSwitchSizes, Switch>;

// The rest of the switch group, one line per type: its traits come from its registry row, its behaviour
// from its class.
using SwitchTypes = TypeList<
    Installed<TypeId::Relay2, Relay2>,
    Installed<TypeId::Selct, Selct>,
    Installed<TypeId::SelOut, SelOut>,
    Installed<TypeId::Latest, Latest>>;

}  // namespace veltmark
