// The tick: every module updated once, in a fixed order, so that a value written early in a tick is read
// by the modules after it in the same tick. The hot path: no names, no allocation.
#include "engine/Engine.h"
#include "engine/ModLists.h"

namespace veltmark {
namespace {

void updateAll(const std::vector<ModuleTypeProcs*>& types) {
    for (ModuleTypeProcs* t : types) t->Update(ModuleTypeProcs::kEveryInstance);
}

}  // namespace

void ModLists::ClockTick() {
    const Engine::Orders& orders = engine_.orders();
    updateAll(orders.sources);
    PhaseUpdate(1);
    PhaseUpdate(0);
    if (SkipPass6)
        SkipPass6 = false;  // MIDI input already ran pass 6 since the last tick
    else
        PhaseUpdate(6);
    PhaseUpdate(2);
    PhaseUpdate(3);
    updateAll(orders.displays);
    if (engine_.timers.ResetPending && engine_.UpdateAllFCPCtrls) engine_.UpdateAllFCPCtrls();
    updateAll(orders.outputs);
}

void ModLists::MidiInTick() {
    const Engine::Orders& orders = engine_.orders();
    updateAll(orders.midiInputs);
    PhaseUpdate(6);
    SkipPass6 = true;
    updateAll(orders.midiOutputs);
}

void ModLists::PhaseUpdate(std::int16_t pass) {
    for (ModuleTypeProcs* t : engine_.orders().processing) t->Update(pass);
}

}  // namespace veltmark
