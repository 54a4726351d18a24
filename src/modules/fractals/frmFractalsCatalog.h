#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a fractals group instance: the type's own panel, else the generic input panel on the
// group's face; none for a type of another group.
PanelBase* makeFractalsPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
