#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a MIDI instance; none for a type of another group.
PanelBase* makeMidiPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
