#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/EngineObserver.h"
#include "engine/Timers.h"
#include "engine/UserFunctionTimers.h"
#include "platform/CPUMeter.h"
#include "platform/HiTime.h"
#include "platform/TimerInterval.h"

namespace veltmark {

class Engine;

// The tempo's range in beats per minute: up to 254, or up to 1000 while "Expanded Tempo" is on.
inline constexpr std::int16_t kMinTempo = 1;
inline constexpr std::int16_t kTempoLimit = 254;
inline constexpr std::int16_t kExpandedTempoLimit = 1000;

// The clock: the tick with its dividers and reset pulse, the absolute clocks A and B that run priority
// passes 4 and 5, and starting and stopping them. Its timers run on the engine's timer source, each
// handler under the engine lock; every operation here expects the caller to hold that lock too. Stopping
// never waits for a handler, so the window thread may stop the clock while a tick waits for the lock.
class ClockOps {
public:
    ClockOps(Engine& engine, TimerSource& timers);

    bool UnloadWait = false;  // queued output has drained; unloading may go on

    // ---- the clock's own state ---------------------------------------------------------------------
    bool ResetPulseOn = false;         // the reset pulse runs
    std::int16_t WholeDelayCount = 0;  // whole notes still to wait before "~ Whole" counts

    CPUMeter cpuMeter;
    UserFunctionTimers userTimers;

    // ---- what the clock calls outside the engine; each may be left empty ---------------------------
    std::function<void()> AdvanceComposerStep;  // the play list's whole-note step
    std::function<void(double)> setStartVariable;  // the expression parser's variable Start

    bool lamp(Lamp which) const { return lamps_[static_cast<int>(which)]; }
    // Switches a lamp of the main window; the observer hears of changes only.
    void setLamp(Lamp which, bool on);

    // ---- operations --------------------------------------------------------------------------------
    // Tempo 120 and the duration table, then the clock starts. The MIDI device lists are filled before.
    void Initialize_Timers();
    void StartTimers();
    // Stops the clocks after one final tick with StopTick set.
    void StopTimers();
    // The same at program exit; MIDI output stays blocked afterwards.
    void ShutdownStopTimers();
    // Restarts the clocks from zero.
    void ResetClocks();
    // The one road to a new tempo, for the window and for modules on the tick alike: kept within
    // kMinTempo..tempoLimit() and applied to the clock; on a change the observer hears tempoChanged.
    // Returns the tempo now set.
    std::int16_t SetTempo(int bpm);
    // The highest tempo that "Expanded Tempo" allows as it stands.
    std::int16_t tempoLimit() const;
    // Applies Tempo as it stands (a loaded patch's) to the clock.
    void UpdateTimerTick();
    void StartTimersMIDI();
    void StopTimersMIDI();
    // Started and not stopped, whether the tick runs on its own or on received MIDI clock.
    bool started() const { return started_; }
    // Absolute clock A (index 0) or B (1): the interval is limited to 0..32767 ms and applies at once.
    void SetAbsClock(int index, std::int32_t ms);

    void OnTempoTick();
    void OnResetPulseEnd();
    void OnAbsClockA();
    void OnAbsClockB();
    void ZeroClocks();

private:
    void StopClockTimers();
    void ComputeTickMs();
    TimerInterval tickInterval() const;
    void lampWork();
    void wholeNoteWork(std::uint8_t& whole, bool running);
    void serveActivity(bool& activity, bool& lit, Lamp which);

    Engine& engine_;
    HiTime HiTime1;  // the tick
    HiTime HiTime3;  // end of the reset pulse
    HiTime HiTime5;  // absolute clock A
    HiTime HiTime6;  // absolute clock B
    bool started_ = false;  // started and not stopped, whether the tick runs on its own or on MIDI clock
    bool wasRunning_ = false;
    bool outLampLit_ = false;
    bool inLampLit_ = false;
    bool timingLampLit_ = false;
    std::array<bool, 4> lamps_{};
};

}  // namespace veltmark
