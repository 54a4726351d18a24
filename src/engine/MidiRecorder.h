#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MidiFileWriter.h"
#include "platform/MidiMessage.h"

namespace veltmark {

class Engine;

// Recording to a standard MIDI file: each producer of MIDI output (a MIDI output module, the floating
// sliders, the user functions) owns a track number and gets a track of its own. Format 1, 480 ticks per
// quarter note, the tempo track first; one clock tick is 20 file ticks.
//
// Threading: every member is used with the engine lock held.
class MidiRecorder {
public:
    static constexpr int kDivision = 480;
    static constexpr int kFileTicksPerTick = kDivision / 24;

    explicit MidiRecorder(Engine& engine) : engine_(engine) {}

    bool Recording = false;      // set by the composer's Play while its Record button is armed
    std::string RecordFileName;  // where SaveMidiFile writes
    std::string LastMidiFile;    // the file saved last
    std::int16_t TopTrack = 0;   // the highest track number handed out since the last reset
    std::int16_t NextTrack = 0;  // the next new track number

    // Track numbers: given out by the panels that send MIDI as they load, given back as they unload.
    void ResetTrackStack();
    std::int16_t PopTrackNumber();
    void PushTrackNumber(std::int16_t n);

    // Starts a new file: the tempo, time and key signatures, and an empty track for each number handed out.
    void InitializeMIDITracks();
    // Writes a channel message sent on a track while recording; other tracks and times are dropped.
    void Record(int track, const ShortMessage& message);
    // End of a tick while recording: counts the ticks since each track's last event.
    void advanceRecordingDeltas();
    // The clocks went back to zero: the deltas count from now.
    void ZeroTrackCounters();
    // Ends the recording and writes the file without the tracks that got no event. A failed write keeps
    // the previous file and the recording, and says so. True when the file was written.
    bool SaveMidiFile();

private:
    Engine& engine_;
    std::vector<std::int16_t> TrackStack;
    std::vector<bool> TrackUsed;
    std::vector<bool> TrackEventFlag;
    std::vector<std::int32_t> TrackDelta;
    MidiFileWriter file_;
    bool fileStarted_ = false;
    bool unusedTracksDeleted_ = false;
};

}  // namespace veltmark
