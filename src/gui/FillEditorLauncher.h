#pragma once
#include <QString>

#include "engine/TypeId.h"

namespace veltmark {

class Desktop;

// What a panel's fill button runs: hands instance `index` of `type` to the fill editor and shows the
// editor modally as "Fill: " + moduleName. The fill editor installs itself here at start-up; until then
// a fill button does nothing.
using FillEditorLauncher = void (*)(Desktop& desktop, TypeId type, int index, const QString& moduleName);
inline FillEditorLauncher fillEditorLauncher = nullptr;

}  // namespace veltmark
