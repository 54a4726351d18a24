#include "engine/MidiInputDrain.h"

#include "engine/Engine.h"

namespace veltmark {

namespace {
constexpr TimerInterval kAtOnce{1, 1000};  // one microsecond: the clock thread's next turn
}

MidiInputDrain::MidiInputDrain(Engine& engine, TimerSource& timers)
    : engine_(engine), timer_(timers, [this] { drain(); }) {}

void MidiInputDrain::notice(int port) {
    if (port < 0 || port >= kMidiPorts) return;
    pending_[port] = true;
    timer_.setInterval(kAtOnce);
}

void MidiInputDrain::drain() {
    // Stopped before the flags are taken, so a notice arriving meanwhile wakes the timer again.
    timer_.setInterval(0);
    for (int p = 0; p < kMidiPorts; ++p)
        if (pending_[p].exchange(false)) engine_.midiIn.OnMidiInput(p);
}

}  // namespace veltmark
