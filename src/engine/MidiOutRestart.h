#pragma once

namespace veltmark {

// Timers.MidiOutRestart: the next SendMIDI first restarts the output. Set to true (a device choice, a
// start of the clock, a latency change, a channel dialog) it closes and reopens every port; the timing
// notice asks only for the time stamps to start again, so a late message never silences the output.
class MidiOutRestartFlag {
public:
    MidiOutRestartFlag& operator=(bool reopen) {
        reopen_ = reopen;
        if (!reopen) timing_ = false;
        return *this;
    }
    operator bool() const { return reopen_ || timing_; }

    void askAfterTimingNotice() { timing_ = true; }
    // Whether the ports are to be closed and reopened, not only the time stamps started again.
    bool reopens() const { return reopen_; }

private:
    bool reopen_ = false;
    bool timing_ = false;
};

}  // namespace veltmark
