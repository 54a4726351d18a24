#pragma once
#include "modules/TypeList.h"
#include "modules/midi/CtrlOut32.h"
#include "modules/midi/MIDICCIn.h"
#include "modules/midi/MIDIChan.h"
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/MIDIKey.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "modules/midi/MIDIPBIn.h"
#include "modules/midi/MIDIPBend.h"
#include "modules/midi/MIDIPCIn.h"
#include "modules/midi/MIDIPPIn.h"
#include "modules/midi/MIDIPoly.h"
#include "modules/midi/MIDITone.h"
#include "modules/midi/MIDIVoice.h"
#include "modules/midi/SysEx.h"
#include "modules/midi/SysExFile.h"

namespace veltmark {

// The MIDI group, one line per type: its traits come from its registry row, its behaviour from its class.
using MidiTypes = TypeList<
    Installed<TypeId::MIDIChan, MIDIChan>,
    Installed<TypeId::MIDIKey, MIDIKey>,
    Installed<TypeId::MIDITone, MIDITone>,
    Installed<TypeId::MIDIVoice, MIDIVoice>,
    Installed<TypeId::MIDICCIn, MIDICCIn>,
    Installed<TypeId::MIDIPPIn, MIDIPPIn>,
    Installed<TypeId::MIDIPCIn, MIDIPCIn>,
    Installed<TypeId::MIDIPBIn, MIDIPBIn>,
    Installed<TypeId::MIDIKeyNum, MIDIKeyNum>,
    Installed<TypeId::MIDIKeyVel, MIDIKeyVel>,
    Installed<TypeId::MIDIPBend, MIDIPBend>,
    Installed<TypeId::MIDIPoly, MIDIPoly>,
    Installed<TypeId::MIDICtrl, MIDICtrl>,
    Installed<TypeId::CtrlOut32, CtrlOut32>,
    Installed<TypeId::SysEx, SysEx>,
    Installed<TypeId::SysExFile, SysExFile>>;

}  // namespace veltmark
