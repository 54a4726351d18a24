#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a files-group type; nullptr for a type of another group.
PanelBase* makeFilesPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
