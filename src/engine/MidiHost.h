#pragma once
#include <chrono>
#include <cstdint>

namespace veltmark {

// What MIDI input and output ask of the rest of the program: the clock's output times, the tick and the
// clock reset that received MIDI clock drives, the option word, the composer's transport and the snapshot
// recall. Every method has a harmless default, so an engine without a clock or a window still runs.
// Called with the engine lock held, from whichever thread runs MIDI.
class MidiHost {
public:
    virtual ~MidiHost() = default;

    // Output latency in milliseconds, 0 to send at once.
    virtual std::int32_t Latency() const { return 0; }
    // When the work running now was due on the steady clock: the deadline of the tick (or other timer)
    // that runs, or now outside one. What it sends without latency was made at that moment.
    virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }
    // When what is queued now is due: Now() one latency ahead, at least one tick, as OutTime counts.
    virtual std::chrono::steady_clock::time_point OutDue() const { return Now(); }
    // The output ports were just reopened: time stamps start again.
    virtual void RestartOutTime() {}
    // Beats per minute, for the tempo of a recorded file.
    virtual std::int16_t Tempo() const { return 120; }
    // One tick, driven by a MIDI clock byte in Slave mode.
    virtual void OnTempoTick() {}
    // All clocks from zero: a received 0xF4 in Slave mode, or a new sync mode.
    virtual void ResetClocks() {}
    // While output is blocked at shut-down, the output fell behind: the Options window may finish unloading.
    virtual void SetUnloadWait() {}
    // The program-wide option word ("Reset Modules" is bit 8, the MIDI-input trigger kinds bits 16..22).
    virtual std::int32_t SysFlags() const { return 0x11418; }
    // The play list composer's buttons by their value: 131 Stop/Reset, 137 Play, 138 Pause.
    virtual void RemoteButtons(std::int16_t /*ModVal*/) {}
    // Recalls the current snapshot into every module.
    virtual void SetNewPatch() {}
};

}  // namespace veltmark
