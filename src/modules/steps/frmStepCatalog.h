#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a step sequencer; none for a type of another group.
PanelBase* makeStepPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
