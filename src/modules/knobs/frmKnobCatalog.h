#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a knob sequencer; none for a type of another group.
PanelBase* makeKnobPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
