#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class PanelBase;

// The panel of a user-function type; nullptr for a type of another group.
PanelBase* makeUserFuncPanel(Desktop& desktop, TypeId type, int index);

}  // namespace veltmark
