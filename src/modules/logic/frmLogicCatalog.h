#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a logic instance: the type's own panel, else the generic input panel on the logic face;
// none for a type of another group.
PanelBase* makeLogicPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
