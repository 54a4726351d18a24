#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a values group instance; none for a type of another group.
PanelBase* makeValuesPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
