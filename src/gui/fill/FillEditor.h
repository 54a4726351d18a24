#pragma once
#include <QString>

#include "engine/TypeId.h"

namespace veltmark {

class Desktop;

// A panel's fill button: hands instance `index` of `type` to the fill editor, shows the editor modally
// as "Fill: " + moduleName while the clock keeps running, and ends the hand-over when it closes. Nothing
// happens for an instance that does not exist or a type that cannot be filled.
void openFillEditor(Desktop& desktop, TypeId type, int index, const QString& moduleName);

// Shows the fill editor modally on values already in the hand-over buffer (the table editor's road: no
// instance takes them back live). Returns true when it was left with "OK". The editor closes, as by
// "Cancel", when the patch is cleared meanwhile.
bool runFillDialog(Desktop& desktop, const QString& caption);

}  // namespace veltmark
