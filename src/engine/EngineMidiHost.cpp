/*
 * Answers the MIDI ports' questions by forwarding each one to the engine's timers, clock, option
 * word and snapshots. The composer's transport goes through the composerRemote hook, which may be
 * left unset.
 */
#include "engine/EngineMidiHost.h"

#include "engine/Engine.h"
#include "engine/Snapshots.h"

namespace veltmark {

std::int32_t EngineMidiHost::Latency() const { return engine_.timers.Latency; }
std::chrono::steady_clock::time_point EngineMidiHost::Now() const { return engine_.timerSource().handlerTime(); }
std::chrono::steady_clock::time_point EngineMidiHost::OutDue() const {
    // Adds the timers' output lead in milliseconds to the running tick's deadline, so queued
    // output is timed from when the work was due.
    return Now() + std::chrono::milliseconds(engine_.timers.OutTimeLead());
}
void EngineMidiHost::RestartOutTime() { engine_.timers.RestartOutTime(); }
std::int16_t EngineMidiHost::Tempo() const { return engine_.timers.Tempo; }
void EngineMidiHost::OnTempoTick() { engine_.clock.OnTempoTick(); }
void EngineMidiHost::ResetClocks() { engine_.clock.ResetClocks(); }
void EngineMidiHost::SetUnloadWait() { engine_.clock.UnloadWait = true; }
std::int32_t EngineMidiHost::SysFlags() const { return engine_.timers.SysFlags; }

void EngineMidiHost::RemoteButtons(std::int16_t ModVal) {
    if (composerRemote) composerRemote(ModVal);
}

void EngineMidiHost::SetNewPatch() {
    Snapshots::SetNewPatch(engine_);
    // The modules take the snapshot first, so the observer reports a recall that is already done.
    engine_.observer().snapshotRecalled();
}

}  // namespace veltmark
