// The tick: every module updated once, in a fixed order, so that a value written early in a tick is read
// by the modules after it in the same tick. The hot path: no names, no allocation.
#include "engine/Engine.h"
#include "engine/ModLists.h"

namespace veltmark {
namespace {

void updateAll(const std::vector<ModuleTypeProcs*>& types) {
    for (ModuleTypeProcs* t : types) t->Update(ModuleTypeProcs::kEveryInstance);
}

// Keeps, in their order, the types that have something to update in the pass.
void keepRunning(const std::vector<ModuleTypeProcs*>& order, std::int16_t pass,
                 std::vector<ModuleTypeProcs*>& into) {
    into.clear();
    for (ModuleTypeProcs* t : order)
        if (t->Runs(pass)) into.push_back(t);
}

}  // namespace

ModLists::TickOrders::TickOrders(std::size_t types) {
    for (auto* order : {&sources, &displays, &outputs, &midiInputs, &midiOutputs}) order->reserve(types);
    for (std::vector<ModuleTypeProcs*>& pass : passes) pass.reserve(types);
}

void ModLists::refreshTickOrders() {
    if (!tickOrdersStale_) return;
    tickOrdersStale_ = false;
    const Engine::Orders& orders = engine_.orders();
    constexpr std::int16_t every = ModuleTypeProcs::kEveryInstance;
    keepRunning(orders.sources, every, tick_.sources);
    keepRunning(orders.displays, every, tick_.displays);
    keepRunning(orders.outputs, every, tick_.outputs);
    keepRunning(orders.midiInputs, every, tick_.midiInputs);
    keepRunning(orders.midiOutputs, every, tick_.midiOutputs);
    for (std::int16_t pass = 0; pass < ModuleTypeProcs::kPasses; ++pass)
        keepRunning(orders.processing, pass, tick_.passes[pass]);
}

void ModLists::ClockTick() {
    refreshTickOrders();
    updateAll(tick_.sources);
    PhaseUpdate(1);
    PhaseUpdate(0);
    if (SkipPass6)
        SkipPass6 = false;  // MIDI input already ran pass 6 since the last tick
    else
        PhaseUpdate(6);
    PhaseUpdate(2);
    PhaseUpdate(3);
    updateAll(tick_.displays);
    if (engine_.timers.ResetPending && engine_.UpdateAllFCPCtrls) engine_.UpdateAllFCPCtrls();
    updateAll(tick_.outputs);
}

void ModLists::MidiInTick() {
    refreshTickOrders();
    updateAll(tick_.midiInputs);
    PhaseUpdate(6);
    SkipPass6 = true;
    updateAll(tick_.midiOutputs);
}

// Only the passes 0..6 exist; any other number updates nothing.
void ModLists::PhaseUpdate(std::int16_t pass) {
    if (pass < 0 || pass >= ModuleTypeProcs::kPasses) return;
    refreshTickOrders();
    for (ModuleTypeProcs* t : tick_.passes[pass]) t->Update(pass);
}

}  // namespace veltmark
