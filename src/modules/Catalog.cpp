#include "modules/Catalog.h"

#include <memory>

#include "engine/Engine.h"
#include "modules/clocks/ClockCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/midi/MIDICCIn.h"
#include "modules/midi/CtrlOut32.h"
#include "modules/midi/MIDIChan.h"
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/MIDIKey.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "modules/midi/MIDIPBIn.h"
#include "modules/midi/MIDIPCIn.h"
#include "modules/midi/MIDIPPIn.h"
#include "modules/midi/MIDIPBend.h"
#include "modules/midi/MIDIPoly.h"
#include "modules/midi/MIDITone.h"
#include "modules/midi/MIDIVoice.h"
#include "modules/midi/SysEx.h"
#include "modules/midi/SysExFile.h"
#include "modules/patterns/Gatex.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

template <class Type>
void add(Engine& engine, TypeId id) {
    engine.installType(std::make_unique<Type>(engine, id));
}

}  // namespace

// One line per type: its traits come from its registry row, its behaviour from its class.
void installModuleTypes(Engine& engine) {
    installClockTypes(engine);
    installEventsTypes(engine);
    add<Gatex08>(engine, TypeId::Gatex08);
    add<Gatex16>(engine, TypeId::Gatex16);
    add<Gatex32>(engine, TypeId::Gatex32);
    add<Step2>(engine, TypeId::Step2);
    add<Step4>(engine, TypeId::Step4);
    add<Step8>(engine, TypeId::Step8);
    add<Step12>(engine, TypeId::Step12);
    add<Step16>(engine, TypeId::Step16);
    add<Step24>(engine, TypeId::Step24);
    add<Step32>(engine, TypeId::Step32);
    add<MIDIChan>(engine, TypeId::MIDIChan);
    add<MIDIKey>(engine, TypeId::MIDIKey);
    add<MIDITone>(engine, TypeId::MIDITone);
    add<MIDIVoice>(engine, TypeId::MIDIVoice);
    add<MIDICCIn>(engine, TypeId::MIDICCIn);
    add<MIDIPPIn>(engine, TypeId::MIDIPPIn);
    add<MIDIPCIn>(engine, TypeId::MIDIPCIn);
    add<MIDIPBIn>(engine, TypeId::MIDIPBIn);
    add<MIDIKeyNum>(engine, TypeId::MIDIKeyNum);
    add<MIDIKeyVel>(engine, TypeId::MIDIKeyVel);
    add<MIDIPBend>(engine, TypeId::MIDIPBend);
    add<MIDIPoly>(engine, TypeId::MIDIPoly);
    add<MIDICtrl>(engine, TypeId::MIDICtrl);
    add<CtrlOut32>(engine, TypeId::CtrlOut32);
    add<SysEx>(engine, TypeId::SysEx);
    add<SysExFile>(engine, TypeId::SysExFile);
}

}  // namespace veltmark
