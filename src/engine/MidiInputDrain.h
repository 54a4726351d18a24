#pragma once
#include <array>
#include <atomic>

#include "engine/MidiLimits.h"
#include "platform/HiTime.h"

namespace veltmark {

class Engine;

// Received MIDI is handled on the clock thread under the engine lock, like a tick. The ports' data notices
// come on the MIDI system's own threads, which must never wait for the engine lock (closing a port waits
// for them), so a notice only marks its port and wakes a timer of the clock thread.
class MidiInputDrain {
public:
    MidiInputDrain(Engine& engine, TimerSource& timers);

    // From any thread: port has messages waiting.
    void notice(int port);

private:
    void drain();

    Engine& engine_;
    std::array<std::atomic<bool>, kMidiPorts> pending_{};
    HiTime timer_;
};

}  // namespace veltmark
