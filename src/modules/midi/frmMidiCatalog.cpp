/*
 * Turns a MIDI group type id into a new panel for the instance at the given index on the desktop.
 * Each case builds the panel class that matches the type, passing the same desktop, type and index
 * through. Any type outside this group gives null, so a null result means the type is not one of
 * these.
 */
#include "modules/midi/frmMidiCatalog.h"

#include "modules/midi/frmCtrlOut32.h"
#include "modules/midi/frmMIDICCIn.h"
#include "modules/midi/frmMIDIChan.h"
#include "modules/midi/frmMIDICtrl.h"
#include "modules/midi/frmMIDIKey.h"
#include "modules/midi/frmMIDIKeyNum.h"
#include "modules/midi/frmMIDIKeyVel.h"
#include "modules/midi/frmMIDIPBIn.h"
#include "modules/midi/frmMIDIPBend.h"
#include "modules/midi/frmMIDIPCIn.h"
#include "modules/midi/frmMIDIPPIn.h"
#include "modules/midi/frmMIDIPoly.h"
#include "modules/midi/frmMIDITone.h"
#include "modules/midi/frmMIDIVoice.h"
#include "modules/midi/frmSysEx.h"
#include "modules/midi/frmSysExFile.h"

namespace veltmark {

// The panel is created with new and handed to the caller, which must test for null before using
// it. The sixteen cases map each type to exactly one panel class.
PanelBase* makeMidiPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::MIDIChan: return new frmMIDIChan(desktop, type, index);
    case TypeId::MIDIKey: return new frmMIDIKey(desktop, type, index);
    case TypeId::MIDITone: return new frmMIDITone(desktop, type, index);
    // This panel is built on the key-notes face, with the program number and name added under the
    // note row.
    case TypeId::MIDIVoice: return new frmMIDIVoice(desktop, type, index);
    case TypeId::MIDICCIn: return new frmMIDICCIn(desktop, type, index);
    case TypeId::MIDIPPIn: return new frmMIDIPPIn(desktop, type, index);
    case TypeId::MIDIPCIn: return new frmMIDIPCIn(desktop, type, index);
    case TypeId::MIDIPBIn: return new frmMIDIPBIn(desktop, type, index);
    case TypeId::MIDIKeyNum: return new frmMIDIKeyNum(desktop, type, index);
    case TypeId::MIDIKeyVel: return new frmMIDIKeyVel(desktop, type, index);
    case TypeId::MIDIPBend: return new frmMIDIPBend(desktop, type, index);
    case TypeId::MIDIPoly: return new frmMIDIPoly(desktop, type, index);
    case TypeId::MIDICtrl: return new frmMIDICtrl(desktop, type, index);
    case TypeId::CtrlOut32: return new frmCtrlOut32(desktop, type, index);
    case TypeId::SysEx: return new frmSysEx(desktop, type, index);
    case TypeId::SysExFile: return new frmSysExFile(desktop, type, index);
    // Types of other groups land here; no panel is built and nothing is allocated.
    default: return nullptr;
    }
}

}  // namespace veltmark
