#include "modules/midi/frmMIDIKey.h"

namespace veltmark {

frmMIDIKey::frmMIDIKey(Desktop& desktop, TypeId type, int index)
    : frmKeyNotes(desktop, type, index, {QStringLiteral(" Input"), QStringLiteral(" Input"), QStringLiteral(" Input"),
                                         QStringLiteral(" Input")},
                  0) {}

}  // namespace veltmark
