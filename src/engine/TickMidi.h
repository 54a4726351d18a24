#pragma once
#include <cstdint>

namespace veltmark {

// What the clock asks of the MIDI ports and of MIDI-file recording. The MIDI side implements it and hands
// it to the clock (ClockOps::setMidi); without one the clock runs silently. Every call comes with the
// engine lock held, most from the clock thread, and must not wait for the window thread.
class TickMidi {
public:
    virtual ~TickMidi() = default;

    // Fills the device lists and opens each port's saved device; once, as the clock first starts.
    virtual void listDevices() = 0;
    virtual void openInputs() = 0;
    virtual void closeInputs() = 0;
    // Whether output port 0..3 is open and usable.
    virtual bool outputOpen(int port) = 0;
    // Sends or queues one short message, and records it on the track while recording.
    virtual void SendMIDI(std::int16_t port, std::int16_t msg, std::int16_t dat1, std::int16_t dat2,
                          std::int16_t track) = 0;
    // A recorded run begins: a new file with fresh tracks.
    virtual void InitializeMIDITracks() = 0;
    // The end of a recorded tick: each track's time since its last event grows by one tick.
    virtual void countTrackDeltas() = 0;
    // The clocks restart from zero: the tracks' event flags and delta times too.
    virtual void zeroTrackCounters() = 0;
    // Shut-down: the pacing timer of the all-keys-off sequence stops.
    virtual void stopKeysOffPause() = 0;
};

}  // namespace veltmark
