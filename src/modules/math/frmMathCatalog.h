#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a math instance: the type's own panel, else the generic input panel on the type's face;
// none for a type of another group.
PanelBase* makeMathPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
