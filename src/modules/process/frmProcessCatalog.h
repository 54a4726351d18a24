#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a process instance: the type's own panel, else the generic input panel on the process
// face; none for a type of another group.
PanelBase* makeProcessPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
