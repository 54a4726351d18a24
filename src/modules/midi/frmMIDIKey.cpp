/*
 * Key Out's panel is the shared note face, with nothing added.
 */
#include "modules/midi/frmMIDIKey.h"

namespace veltmark {

frmMIDIKey::frmMIDIKey(Desktop& desktop, TypeId type, int index)
    : frmKeyNotes(desktop, type, index) {}

}  // namespace veltmark
