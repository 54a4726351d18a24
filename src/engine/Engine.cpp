/*
 * Builds the engine: each part gets a reference back to the engine, the timer source runs every
 * handler under mutex, MIDI input's data notice is forwarded to the drain, and the module tables
 * are prepared. installType keeps one type per id and rebuilds the walking orders after each
 * install, so the order lists match the installed set.
 */
#include "engine/Engine.h"

#include "platform/ClockThread.h"
#include "platform/LoopbackMidiBackend.h"

namespace veltmark {

Engine::Engine() : Engine(std::make_unique<ClockThread>()) {}

Engine::Engine(std::unique_ptr<TimerSource> timerSource)
    : timerSource_(std::move(timerSource)),
      modLists(*this),
      utilities(*this),
      modIDs(*this),
      clock(*this, *timerSource_),
      ranFunTable(*this),
      midiRecorder(*this),
      midiOut(*this),
      midiIn(*this),
      midiInputDrain(*this, *timerSource_),
      ownMidiHost(*this),
      midiBackend_(std::make_unique<LoopbackMidiBackend>()) {
    // From here on each timer handler takes the same lock as the window, so ticks and edits never
    // overlap.
    timerSource_->runHandlersUnder(mutex);
    // Input only reports which port has data; the drain handles the messages on the clock thread.
    midiIn.setDataNotice([this](int port) { midiInputDrain.notice(port); });
    modLists.ResetModuleTable();
    modLists.BuildSortedNameList();
}

// The timers stop first, so no handler runs while the ports close before the backend they were opened on.
Engine::~Engine() {
    timerSource_->halt();
    midiOut.StopMIDI();
    midiIn.CloseMidiInputs();
}

void Engine::setMidiBackend(std::unique_ptr<MidiBackend> backend) {
    // The ports are closed while the old backend still exists, since they were opened on it.
    midiOut.StopMIDI();
    midiIn.CloseMidiInputs();
    midiBackend_ = std::move(backend);
}

void Engine::installType(std::unique_ptr<ModuleTypeProcs> type) {
    const int id = static_cast<int>(type->info().id);
    // Installing an id again replaces the earlier type.
    types_[id] = std::move(type);
    rebuildOrders();
    modLists.RunListsChanged();
}

void Engine::rebuildOrders() {
    // Starts empty, so a replaced type leaves no dangling pointer in any order.
    orders_ = Orders{};
    auto collect = [this](std::span<const TypeId> order, std::vector<ModuleTypeProcs*>& into) {
        for (TypeId id : order)
            if (ModuleTypeProcs* t = type(id)) into.push_back(t);
    };
    collect(sourceOrder(), orders_.sources);
    collect(processingOrder(), orders_.processing);
    collect(displayOrder(), orders_.displays);
    collect(outputOrder(), orders_.outputs);
    // The MIDI inputs are the tail of the source order, and the MIDI outputs are the head of the
    // output order.
    collect(sourceOrder().last(kMidiInputTypeCount), orders_.midiInputs);
    collect(outputOrder().first(kMidiInputOutputCount), orders_.midiOutputs);
    for (const TypeInfo& info : allTypes()) {
        ModuleTypeProcs* t = type(info.id);
        if (!t) continue;
        orders_.all.push_back(t);
        if (info.relinkInputs) orders_.relink.push_back(t);
        if (info.resetInputs) orders_.resetInputs.push_back(t);
        if (info.patchChangeEach) orders_.snapshots.push_back(t);
    }
}

}  // namespace veltmark
