#include "engine/MidiRecorder.h"

#include "engine/Engine.h"

namespace veltmark {

void MidiRecorder::ResetTrackStack() {
    TrackStack.clear();
    TrackStack.reserve(256);
    TopTrack = 0;
    NextTrack = 0;
}

std::int16_t MidiRecorder::PopTrackNumber() {
    if (!TrackStack.empty()) {
        const std::int16_t n = TrackStack.back();
        TrackStack.pop_back();
        return n;
    }
    TopTrack = NextTrack;
    ++NextTrack;
    return TopTrack;
}

// The stack grows past its first 256 entries rather than lose a number given back.
void MidiRecorder::PushTrackNumber(std::int16_t n) { TrackStack.push_back(n); }

void MidiRecorder::InitializeMIDITracks() {
    file_.clear();
    file_.setHeader(1, kDivision);
    const int meta = file_.addTrack();
    file_.writeTempo(meta, 0, 60000000.0 / engine_.midiHost().Tempo());
    file_.writeTimeSignature(meta, 0, 4, 2, 24, 8);
    file_.writeKeySignature(meta, 0, 0, false);
    const std::size_t tracks = static_cast<std::size_t>(TopTrack) + 1;
    for (std::size_t t = 0; t < tracks; ++t) file_.addTrack();
    TrackUsed.assign(tracks, false);
    TrackEventFlag.assign(tracks, false);
    TrackDelta.assign(tracks, 0);
    fileStarted_ = true;
    unusedTracksDeleted_ = false;
}

void MidiRecorder::Record(int track, const ShortMessage& message) {
    // A track handed out after the file started has no place in it; dropping its events keeps the file sound.
    if (!Recording || !fileStarted_ || track < 0 || track >= static_cast<int>(TrackUsed.size())) return;
    TrackUsed[track] = true;
    const std::uint32_t delta = TrackEventFlag[track] ? 0 : static_cast<std::uint32_t>(TrackDelta[track]) * kFileTicksPerTick;
    file_.writeEvent(track + 1, delta, message.view());
    TrackEventFlag[track] = true;
}

void MidiRecorder::advanceRecordingDeltas() {
    if (!Recording) return;
    for (std::size_t t = 0; t < TrackDelta.size(); ++t) {
        if (TrackEventFlag[t]) {
            TrackEventFlag[t] = false;
            TrackDelta[t] = 1;
        } else {
            ++TrackDelta[t];
        }
    }
}

void MidiRecorder::ZeroTrackCounters() {
    TrackEventFlag.assign(TrackEventFlag.size(), false);
    TrackDelta.assign(TrackDelta.size(), 0);
}

bool MidiRecorder::SaveMidiFile() {
    Recording = false;
    engine_.observer().recordingStopped();
    if (!fileStarted_) return false;
    if (!unusedTracksDeleted_) {
        // From the highest down, so that deleting a track does not move those still to be looked at.
        for (int t = static_cast<int>(TrackUsed.size()) - 1; t >= 0; --t)
            if (!TrackUsed[t]) file_.deleteTrack(t + 1);
        unusedTracksDeleted_ = true;
    }
    std::string error;
    if (RecordFileName.empty() || !file_.save(RecordFileName, error)) {
        engine_.observer().showMessage("Can't save the recording to " + RecordFileName +
                                       (error.empty() ? "" : ": " + error));
        return false;
    }
    LastMidiFile = RecordFileName;
    return true;
}

}  // namespace veltmark
