#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a slider sequencer; none for a type of another group.
PanelBase* makeSliderPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
