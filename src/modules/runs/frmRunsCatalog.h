#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a run sequencer; none for a type of another group.
PanelBase* makeRunPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
