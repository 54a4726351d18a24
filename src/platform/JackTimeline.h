#pragma once
#include <jack/types.h>

#include "platform/MidiBackend.h"

namespace veltmark {

// A JACK client's clock and its stream of frames, as libjack reports them; tests put a time base of their
// own in its place. Safe from any thread.
class JackTimeBase {
public:
    virtual ~JackTimeBase() = default;
    // Microseconds on JACK's clock (jack_get_time).
    virtual jack_time_t now() const = 0;
    // The frame at a moment of JACK's clock (jack_time_to_frames).
    virtual jack_nframes_t framesAt(jack_time_t time) const = 0;
    // The moment of JACK's clock at a frame (jack_frames_to_time).
    virtual jack_time_t timeAt(jack_nframes_t frame) const = 0;
    // Frames per process cycle.
    virtual jack_nframes_t periodFrames() const = 0;
    // Frames per second.
    virtual jack_nframes_t sampleRate() const = 0;
};

// Where output goes in a JACK client's stream of frames. libjack's estimate of the frame at a moment
// follows the wake-ups of single process cycles, which jitter by a millisecond and more on a busy machine,
// and a message placed by it would jitter as much. So frames are counted at the nominal sample rate from
// an anchor that follows libjack's estimate slowly: enough to follow the drift of a sound card's clock,
// and at once after a jump (a server that stalled).
//
// Threading: one thread at a time (the engine lock serialises the senders).
class JackOutputTimeline {
public:
    // The share of the difference from libjack's estimate that each message takes over.
    static constexpr double kFollow = 1.0 / 256;
    // A difference beyond this many frames moves the anchor at once.
    static constexpr double kJumpFrames = 2048;

    explicit JackOutputTimeline(const JackTimeBase& base) : base_(base) {}

    // The frame on which a message due at `due` goes out: the frame of that moment one period on, so that
    // a message handed over at its due time still reaches the next process cycle. steadyNow is the steady
    // clock read just before; the two clocks are matched at that moment, so neither needs to be JACK's.
    jack_nframes_t outputFrame(MidiClock::time_point due, MidiClock::time_point steadyNow);

private:
    jack_nframes_t frameAt(jack_time_t time);
    void anchor(jack_time_t time, jack_nframes_t frame, double fraction);

    const JackTimeBase& base_;
    bool anchored_ = false;
    jack_time_t anchorTime_ = 0;
    jack_nframes_t anchorFrame_ = 0;
    double anchorFraction_ = 0;  // 0 <= fraction < 1 of a frame past anchorFrame_
};

// The moment on the steady clock of a received frame.
MidiClock::time_point inputTime(const JackTimeBase& base, jack_nframes_t frame, MidiClock::time_point steadyNow);

// How far frame b lies after frame a; negative when before. Frame counts wrap after 2^32 frames.
inline std::int64_t framesAfter(jack_nframes_t a, jack_nframes_t b) {
    return static_cast<std::int32_t>(b - a);
}

}  // namespace veltmark
