#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a Table, TFit or TWrite instance; none for a type of another group.
PanelBase* makeTablePanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
