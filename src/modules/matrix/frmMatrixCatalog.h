#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a matrix or a matrix tap; none for a type of another group.
PanelBase* makeMatrixPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
