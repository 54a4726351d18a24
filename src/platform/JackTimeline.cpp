/*
 * Turns steady-clock due times into JACK output frames, and received frames back into steady-clock
 * moments. Frames are counted at the nominal rate from an anchor that creeps toward libjack's
 * estimate. outputFrame goes through frameAt, which alone reads and moves that anchor.
 */
#include "platform/JackTimeline.h"

#include <cmath>

namespace veltmark {

using std::chrono::duration_cast;
using std::chrono::microseconds;

jack_nframes_t JackOutputTimeline::outputFrame(MidiClock::time_point due, MidiClock::time_point steadyNow) {
    // The clocks are matched at steadyNow: a message due 3 ms later gives ahead = 3000
    // microseconds past JACK's now.
    const std::int64_t ahead = duration_cast<microseconds>(due - steadyNow).count();
    return frameAt(base_.now() + static_cast<jack_time_t>(ahead)) + base_.periodFrames();
}

jack_nframes_t JackOutputTimeline::frameAt(jack_time_t time) {
    const jack_nframes_t measured = base_.framesAt(time);
    if (!anchored_) {
        anchor(time, measured, 0);
        return measured;
    }
    const double framesPerMicrosecond = base_.sampleRate() / 1e6;
    const double counted =
        anchorFraction_ + static_cast<double>(static_cast<std::int64_t>(time - anchorTime_)) * framesPerMicrosecond;
    const double difference = static_cast<double>(framesAfter(anchorFrame_, measured)) - counted;
    if (std::abs(difference) > kJumpFrames) {
        anchor(time, measured, 0);
        return measured;
    }
    // At 48000 Hz, 1000 microseconds counts 48 frames. A measured 50 gives a difference of 2 and
    // an estimate of about 48.008.
    const double estimate = counted + difference * kFollow;
    const double whole = std::floor(estimate);
    anchor(time, anchorFrame_ + static_cast<jack_nframes_t>(static_cast<std::int64_t>(whole)), estimate - whole);
    return anchorFrame_ + (anchorFraction_ >= 0.5 ? 1 : 0);
}

void JackOutputTimeline::anchor(jack_time_t time, jack_nframes_t frame, double fraction) {
    anchored_ = true;
    anchorTime_ = time;
    anchorFrame_ = frame;
    anchorFraction_ = fraction;
}

MidiClock::time_point inputTime(const JackTimeBase& base, jack_nframes_t frame, MidiClock::time_point steadyNow) {
    const auto ago = static_cast<std::int64_t>(base.now() - base.timeAt(frame));
    return steadyNow - microseconds(ago);
}

}  // namespace veltmark
