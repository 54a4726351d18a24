#pragma once
#include <functional>

#include "engine/MidiHost.h"

namespace veltmark {

class Engine;

// What the MIDI ports ask of the running program, answered from the engine's own clock, options and
// snapshots. The composer's transport and the window's snapshot bar are hooks the window side sets.
class EngineMidiHost final : public MidiHost {
public:
    explicit EngineMidiHost(Engine& engine) : engine_(engine) {}

    std::int32_t Latency() const override;
    std::chrono::steady_clock::time_point Now() const override;
    std::chrono::steady_clock::time_point OutDue() const override;
    void RestartOutTime() override;
    std::int16_t Tempo() const override;
    void OnTempoTick() override;
    void ResetClocks() override;
    void SetUnloadWait() override;
    std::int32_t SysFlags() const override;
    void RemoteButtons(std::int16_t ModVal) override;
    void SetNewPatch() override;

    // The composer's Stop/Reset, Play and Pause buttons by their value (131, 137, 138).
    std::function<void(std::int16_t)> composerRemote;

private:
    Engine& engine_;
};

}  // namespace veltmark
