#include "engine/ClockOps.h"

#include <algorithm>

#include "engine/BasicMath.h"
#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "platform/LibraryRandom.h"

namespace veltmark {
namespace {

// A tick lasts 2500 / tempo ms: a twenty-fourth of a beat.
constexpr std::int64_t kTickMsTimesTempo = 2500;
// The reset pulse lasts three and a half ticks, so that it covers the three ticks after its start
// whatever the jitter of either timer.
constexpr std::int64_t kResetPulseMsTimesTempo = 3 * kTickMsTimesTempo + kTickMsTimesTempo / 2;
constexpr std::int32_t kMaxAbsClockMs = 32767;

// MIDI real-time bytes.
constexpr std::int16_t kResetClocksByte = 0xF4;

// The dividers on which the tick does its lamp work and its whole-note work.
constexpr int kEighthNote = 12;
constexpr int kWholeNote = 96;

}  // namespace

ClockOps::ClockOps(Engine& engine, TimerSource& timers)
    : userTimers(timers),
      engine_(engine),
      HiTime1(timers, [this] { OnTempoTick(); }),
      HiTime3(timers, [this] { OnResetPulseEnd(); }),
      HiTime5(timers, [this] { OnAbsClockA(); }),
      HiTime6(timers, [this] { OnAbsClockB(); }) {}

void ClockOps::setLamp(Lamp which, bool on) {
    bool& lit = lamps_[static_cast<int>(which)];
    if (lit == on) return;
    lit = on;
    engine_.observer().lampChanged(which, on);
}

void ClockOps::Initialize_Timers() {
    Timers& t = engine_.timers;
    t.Tempo = 120;
    t.DurationTicks = kDurationTicks;
    StartTimers();
}

void ClockOps::StartTimers() {
    Timers& t = engine_.timers;
    started_ = true;
    HiTime5.setInterval(t.AbsClockA);
    HiTime6.setInterval(t.AbsClockB);
    if (engine_.midiIn.SyncSlave) return;  // received MIDI clock drives the tick
    if (t.SysFlags & SysFlag::ResetModules) t.ResetPending = true;
    engine_.midiOut.MidiOutRestart = true;
    engine_.midiOut.SendBlocked = false;
    UnloadWait = false;
    ComputeTickMs();
    t.RestartOutTime();
    HiTime1.setInterval(tickInterval());
    t.ClockRunning = true;
}

void ClockOps::StopClockTimers() {
    HiTime1.setInterval(0);
    HiTime5.setInterval(0);
    HiTime6.setInterval(0);
    started_ = false;
}

void ClockOps::StopTimers() {
    Utilities& u = engine_.utilities;
    StopClockTimers();
    u.StopTick = true;
    OnTempoTick();
    u.StopTick = false;
    setLamp(Lamp::Tempo, false);
    ZeroClocks();
    engine_.timers.ClockRunning = false;
}

void ClockOps::ShutdownStopTimers() {
    MidiOut& out = engine_.midiOut;
    out.SendBlocked = true;
    HiTime3.setInterval(0);
    StopClockTimers();
    engine_.utilities.StopTick = true;
    // The final tick's note-offs still go out; nothing after it.
    out.SendBlocked = false;
    OnTempoTick();
    out.SendBlocked = true;
    engine_.timers.ClockRunning = false;
    engine_.midiIn.CloseMidiInputs();
}

void ClockOps::ResetClocks() {
    Timers& t = engine_.timers;
    if (engine_.midiOut.SyncMaster)
        for (int p = 0; p < kMidiPorts; ++p) engine_.midiOut.SendMIDI(p, kResetClocksByte, 0, 0, 0);
    StopClockTimers();
    setLamp(Lamp::Tempo, false);
    ZeroClocks();
    if (t.RanSeed != 0) SeedRandom(engine_.utilityRandom, t.RanSeed);
    StartTimers();
}

std::int16_t ClockOps::tempoLimit() const {
    return (engine_.timers.SysFlags & SysFlag::ExpandedTempo) ? kExpandedTempoLimit : kTempoLimit;
}

std::int16_t ClockOps::SetTempo(int bpm) {
    Timers& t = engine_.timers;
    const auto tempo = static_cast<std::int16_t>(std::clamp<int>(bpm, kMinTempo, tempoLimit()));
    if (tempo == t.Tempo) return tempo;
    t.Tempo = tempo;
    UpdateTimerTick();
    engine_.observer().tempoChanged(tempo);
    return tempo;
}

void ClockOps::UpdateTimerTick() {
    ComputeTickMs();
    engine_.timers.RestartOutTime();
    // Only a clock that runs on its own: a stopped clock stays stopped, and a MIDI-clock slave is not
    // driven by a second source of ticks.
    if (started_ && !engine_.midiIn.SyncSlave) HiTime1.setInterval(tickInterval());
}

void ClockOps::StartTimersMIDI() {
    engine_.midiIn.OpenMidiInputs();
    StartTimers();
}

void ClockOps::StopTimersMIDI() {
    StopTimers();
    engine_.midiIn.CloseMidiInputs();
}

void ClockOps::SetAbsClock(int index, std::int32_t ms) {
    if (index != 0 && index != 1) return;
    const std::int32_t interval = std::clamp(ms, 0, kMaxAbsClockMs);
    (index == 0 ? engine_.timers.AbsClockA : engine_.timers.AbsClockB) = interval;
    if (started_) (index == 0 ? HiTime5 : HiTime6).setInterval(interval);
}

void ClockOps::ComputeTickMs() {
    Timers& t = engine_.timers;
    // A tempo out of range (from a damaged file, say) runs at the nearest one the clock supports.
    t.ClockTempo = std::clamp(t.Tempo, kMinTempo, kExpandedTempoLimit);
    t.TickMs = basic::toLong(static_cast<double>(kTickMsTimesTempo) / t.ClockTempo);
}

TimerInterval ClockOps::tickInterval() const { return TimerInterval{kTickMsTimesTempo, engine_.timers.ClockTempo}; }

void ClockOps::OnTempoTick() {
    Timers& t = engine_.timers;
    Utilities& u = engine_.utilities;
    auto& bus = engine_.modLists.ValueBus;
    std::uint8_t& run = bus[Source::Run];

    // A timed recording run stops when its budget of ticks is spent.
    MidiRecorder& recorder = engine_.midiRecorder;
    if (run != 0 && recorder.Recording && t.RunBudget != 0 && --t.RunBudget == 0) {
        run = 0;
        bus[Source::Stop] = 127;
    }
    // Modules see ResetPending only on the tick on which the pulse started.
    if (ResetPulseOn) t.ResetPending = false;

    t.RunStarted = false;
    if (run != 0 && !wasRunning_) {
        wasRunning_ = true;
        t.RunStarted = true;
        ZeroClocks();
        if (recorder.Recording) recorder.InitializeMIDITracks();
    } else if (run == 0) {
        wasRunning_ = false;
    }

    engine_.modLists.ClockTick();

    if (recorder.Recording) recorder.advanceRecordingDeltas();
    engine_.midiOut.sendRealtimeBytes();
    // What the ports reported since the last tick: errors, late output (which lights the timing lamp).
    engine_.midiOut.OnMidiOutputNotices();
    engine_.midiIn.OnMidiInputErrors();
    if (engine_.midiOut.TimingError) setLamp(Lamp::Timing, true);
    // The dividers still hold the values the modules saw during this tick.
    if (t.DurationCount[kEighthNote] == 0) lampWork();
    if (t.DurationCount[kWholeNote] == 0) wholeNoteWork(bus[Source::Whole], run != 0);

    serveActivity(engine_.midiOut.MidiOutActivity, outLampLit_, Lamp::MidiOut);
    serveActivity(engine_.midiIn.MidiInActivity, inLampLit_, Lamp::MidiIn);

    u.TablesChanged = false;
    u.AllTablesChanged = false;
    if (u.TablesChangePending) {
        u.TablesChanged = true;
        u.AllTablesChanged = u.AllTablesChangePending;
        u.TablesChangePending = false;
        u.AllTablesChangePending = false;
    }

    if (t.ResetPending) {
        // A reset asked for while the pulse runs raises the triggers again but does not lengthen it.
        if (!ResetPulseOn) {
            HiTime3.setInterval(TimerInterval{kResetPulseMsTimesTempo, t.ClockTempo});
            if (setStartVariable) setStartVariable(1.0);
        }
        ResetPulseOn = true;
        if (!t.TriggersOff) {
            bus[Source::TStart] = 127;
            if (t.PatchLoaded) bus[Source::TLoad] = 127;
        }
    }

    t.AdvanceClocks();
    bus[Source::Turbo] = static_cast<std::uint8_t>(basic::maskTo7Bits(bus[Source::Turbo] + 1));
}

void ClockOps::lampWork() {
    setLamp(Lamp::Tempo, !lamp(Lamp::Tempo));
    // The timing lamp, lit by the late-output notice itself, goes out on the second eighth note after.
    bool& timingError = engine_.midiOut.TimingError;
    if (!timingError) return;
    if (!timingLampLit_) {
        timingLampLit_ = true;
        return;
    }
    setLamp(Lamp::Timing, false);
    timingLampLit_ = false;
    timingError = false;
}

void ClockOps::wholeNoteWork(std::uint8_t& whole, bool running) {
    if (engine_.timers.SysFlags & SysFlag::HighPriority) CPUMeter::SetHighPriority();
    if (AdvanceComposerStep) AdvanceComposerStep();
    if (engine_.utilities.CpuMeterOn) engine_.observer().cpuUsageChanged(cpuMeter.ReadCpuUsage());
    if (!running) return;
    if (WholeDelayCount > 0)
        --WholeDelayCount;
    else
        whole = static_cast<std::uint8_t>(basic::maskTo7Bits(whole + 1));
}

void ClockOps::serveActivity(bool& activity, bool& lit, Lamp which) {
    // A burst of activity lights the lamp for one tick.
    if (activity && lit) {
        setLamp(which, false);
        activity = false;
        lit = false;
    }
    if (activity && !lit) {
        setLamp(which, true);
        lit = true;
    }
}

void ClockOps::OnResetPulseEnd() {
    Timers& t = engine_.timers;
    auto& bus = engine_.modLists.ValueBus;
    HiTime3.setInterval(0);
    t.ResetPending = false;
    ResetPulseOn = false;
    bus[Source::TStart] = 0;
    if (setStartVariable) setStartVariable(0.0);
    bus[Source::TLoad] = 0;
    t.PatchLoaded = false;
}

void ClockOps::OnAbsClockA() { engine_.modLists.PhaseUpdate(4); }

void ClockOps::OnAbsClockB() { engine_.modLists.PhaseUpdate(5); }

void ClockOps::ZeroClocks() {
    Timers& t = engine_.timers;
    auto& bus = engine_.modLists.ValueBus;
    t.DurationCount.fill(0);
    engine_.midiRecorder.ZeroTrackCounters();
    bus[Source::Turbo] = 0;
    bus[Source::Whole] = 0;
    WholeDelayCount = t.WholeDelay;
}

}  // namespace veltmark
