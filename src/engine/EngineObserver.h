#pragma once
#include <string_view>

#include "engine/TypeId.h"

namespace veltmark {

class Engine;

// The main window's lamps that the engine switches.
enum class Lamp { Tempo, Timing, MidiOut, MidiIn };

// Work that may not run inside a tick, such as a send that stops and restarts the clock: the window side
// calls run(engine, payload) on the window thread once the tick has returned, with the engine lock held.
// A plain function and a number, so that asking for it allocates nothing on the tick.
struct AfterTick {
    void (*run)(Engine&, int payload) = nullptr;
    int payload = 0;
};

// How the engine tells the window side about changes, without knowing any widget. Every method does nothing
// by default. Calls come from whichever thread changed the engine, with the engine lock held; an
// implementation on the window side queues the work to the window thread and never waits for it.
class EngineObserver {
public:
    virtual ~EngineObserver() = default;

    // A module instance came into being (created or loaded); its panel reads the instance to draw itself
    // and shows only while the instance is visible.
    virtual void instanceCreated(TypeId, int /*index*/) {}
    // The instance is gone; its panel closes.
    virtual void instanceRemoved(TypeId, int /*index*/) {}
    // The instance became visible or hidden by a page change.
    virtual void instanceVisibilityChanged(TypeId, int /*index*/) {}
    // The instance's settings or input names changed outside its panel (status, connections).
    virtual void instanceChanged(TypeId, int /*index*/) {}
    // The sorted list of source names changed (the connect window refreshes its list).
    virtual void sourceListChanged() {}
    // The save lamp: 1 unchanged, 2 changed with the save warning on, 3 changed with it off.
    virtual void saveStateChanged(int /*state*/) {}
    // The module map should rebuild its page lists.
    virtual void moduleMapChanged() {}
    // The patch was cleared: windows that keep patch state of their own reset it.
    virtual void patchCleared() {}
    // A message for the user (a message box on the window side).
    virtual void showMessage(std::string_view /*text*/) {}
    // A lamp of the main window went on or off.
    virtual void lampChanged(Lamp, bool /*on*/) {}
    // The processor use in percent, for the main window's processor box; once per whole note.
    virtual void cpuUsageChanged(int /*percent*/) {}
    // A MIDI device failed and its port now shows "None Selected"; title is "MIDI Output Error" or
    // "MIDI Input Error". While the program starts, the window side shows the Options window instead.
    virtual void midiDeviceError(std::string_view /*title*/, std::string_view /*description*/) {}
    // No output device is open after start-up: the user should choose one in the Options window.
    virtual void showMidiOptions() {}
    // A snapshot was recalled from outside the window (a program change on MIDI input): the snapshot bar
    // shows it.
    virtual void snapshotRecalled() {}
    // Recording ended (the composer's record lamp goes off).
    virtual void recordingStopped() {}
    // The tempo changed (ClockOps::SetTempo): the main window's tempo controls follow.
    virtual void tempoChanged(int /*tempo*/) {}
    // Work for the window thread after the tick (see AfterTick). Without a window side it never runs.
    virtual void afterTick(AfterTick) {}
    // A Chain module asks for the next module file, or for the end of the program with an empty name;
    // the window side acts a moment later, never inside the tick.
    virtual void chainRequested(std::string_view /*file*/) {}
};

}  // namespace veltmark
