#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// Creates the panel of a module instance: the type's own panel class, or the plain panel base for a
// type that has none.
PanelBase* makePanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
