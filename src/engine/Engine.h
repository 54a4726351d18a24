#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ClockOps.h"
#include "engine/EngineMidiHost.h"
#include "engine/EngineObserver.h"
#include "engine/MidiHost.h"
#include "engine/MidiIn.h"
#include "engine/MidiInputDrain.h"
#include "engine/MidiOut.h"
#include "engine/MidiRecorder.h"
#include "engine/ModIDs.h"
#include "engine/ModLists.h"
#include "engine/ModuleTypeProcs.h"
#include "engine/PatchSettings.h"
#include "engine/RanFunTable.h"
#include "engine/StateSlots.h"
#include "engine/TableStore.h"
#include "engine/Timers.h"
#include "engine/Utilities.h"
#include "engine/Xtras.h"
#include "platform/DataFolders.h"
#include "platform/MidiBackend.h"
#include "platform/TimerSource.h"
#include "platform/UniformRandom.h"

namespace veltmark {

// The running program's patch state in one object: value bus and names, clock state, option words, the
// state the module families share, the module types. Nothing lives in hidden globals, so a test builds an
// engine of its own.
//
// Threading: `mutex` stands for the busy word of the original design. The clock thread holds it for a
// whole tick; the window thread holds it, briefly, for every edit of the patch, and never while a dialog
// is open. Members of the engine are used only while holding it.
class Engine {
    // Declared first so that it outlives every timer set on it; the destructor halts it before any other
    // member goes, so no handler runs on a half-destroyed engine.
    std::unique_ptr<TimerSource> timerSource_;

public:
    // The clock runs on a clock thread of its own.
    Engine();
    // The clock runs on the given timer source (a manual clock in tests).
    explicit Engine(std::unique_ptr<TimerSource> timerSource);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    std::mutex mutex;
    ModLists modLists;
    Timers timers;
    Utilities utilities;
    ModIDs modIDs;
    ClockOps clock;
    UniformRandom rnd;            // the program's random generator
    UniformRandom utilityRandom;  // the generator that clock resets reseed
    RanFunTable ranFunTable;

    // MIDI: recording, the four output and the four input ports. A new engine has a backend without
    // devices; the program sets the real one, tests an in-memory one. Setting one closes every port.
    MidiRecorder midiRecorder;
    MidiOut midiOut;
    MidiIn midiIn;
    MidiInputDrain midiInputDrain;  // received messages are handled on the clock thread
    void setMidiBackend(std::unique_ptr<MidiBackend> backend);
    MidiBackend& midiBackend() { return *midiBackend_; }
    // What MIDI asks of the clock, the composer and the snapshots; the engine keeps no ownership.
    // Without one set, the engine answers from its own clock and snapshots (EngineMidiHost).
    void setMidiHost(MidiHost* host) { midiHost_ = host ? host : &ownMidiHost; }
    EngineMidiHost ownMidiHost;
    MidiHost& midiHost() { return *midiHost_; }
    Xtras xtras;
    TableStore tables;
    PatchSettings settings;
    PatchFileHooks fileHooks;
    DataFolders folders;

    // Run on every tick while a reset is pending: the floating sliders resend their controllers.
    std::function<void()> UpdateAllFCPCtrls;

    // The source on which every timer of the program runs, each handler under `mutex`.
    TimerSource& timerSource() { return *timerSource_; }

    // The state of type T that a family, the file code or a window keeps here (StateSlots); made on
    // first use, found in constant time afterwards.
    template <class T>
    T& state() {
        return states_.get<T>(*this);
    }
    // Every kept state that listens hears that the patch was cleared.
    void statesPatchCleared() { states_.patchCleared(); }

    void setObserver(EngineObserver* observer) { observer_ = observer ? observer : &silent_; }
    EngineObserver& observer() { return *observer_; }

    // Makes a module type available. A type not installed is skipped by every operation.
    void installType(std::unique_ptr<ModuleTypeProcs> type);
    ModuleTypeProcs* type(TypeId id) const { return types_[static_cast<int>(id)].get(); }

    // The installed types in the orders the operations walk them.
    struct Orders {
        std::vector<ModuleTypeProcs*> all;         // id order
        std::vector<ModuleTypeProcs*> sources;     // tick: before the passes
        std::vector<ModuleTypeProcs*> processing;  // tick: every priority pass
        std::vector<ModuleTypeProcs*> displays;    // tick: after the passes
        std::vector<ModuleTypeProcs*> outputs;     // tick: last
        std::vector<ModuleTypeProcs*> midiInputs;  // MIDI input: the six input types
        std::vector<ModuleTypeProcs*> midiOutputs; // MIDI input: the outputs but Chain
        std::vector<ModuleTypeProcs*> relink;      // types whose stored connections are looked up again
        std::vector<ModuleTypeProcs*> resetInputs; // types whose cached inputs are remapped
        std::vector<ModuleTypeProcs*> snapshots;   // types that recall and store snapshots
    };
    const Orders& orders() const { return orders_; }

    // A number no other instance of this engine was given, so that a window can tell the instance it was
    // made for from a later one in the same slot.
    std::uint64_t nextInstanceSerial() { return ++instanceSerial_; }

private:
    void rebuildOrders();

    // Before the types, so that the family state outlives the instances that use it.
    StateSlots states_;
    std::array<std::unique_ptr<ModuleTypeProcs>, kTypeCount + 1> types_;
    Orders orders_;
    EngineObserver silent_;
    EngineObserver* observer_ = &silent_;
    MidiHost* midiHost_ = &ownMidiHost;
    std::unique_ptr<MidiBackend> midiBackend_;
    std::uint64_t instanceSerial_ = 0;
};

}  // namespace veltmark
