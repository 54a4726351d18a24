#pragma once
#include "modules/switch/SwitchFrame.h"

namespace veltmark {

// The Switch2 layout, passing input 1 whenever the switch input is not 0.
using RelayInstance = SwitchFrame<2, switches::NonZeroRule>;
using Relay2 = ModuleType<RelayInstance>;

}  // namespace veltmark
