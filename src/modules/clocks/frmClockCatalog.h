#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a clock instance: the type's own panel, else the generic input panel on the clock face;
// none for a type of another group.
PanelBase* makeClockPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
