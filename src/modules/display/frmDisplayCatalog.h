#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a display type; nullptr for a type of another group.
PanelBase* makeDisplayPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
