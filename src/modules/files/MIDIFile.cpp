/*
 * Steps through a translated MIDI file's entry table, sending the value of the entry whose time
 * has been reached. Each running update advances time_ by rate_, which comes from the Tempo input.
 * Reset, wrap and position go into the shared sync arrays at this module's ID. LoopOn chooses
 * between looping and holding on the last entry, and loadTranslation and Form_Load take the entry
 * count n_ from rec().settle().
 */
#include "modules/files/MIDIFile.h"

#include <cmath>


namespace veltmark {

namespace {
constexpr std::uint8_t kResetValue = 127;
}  // namespace

bool MIDIFileInstance::loadTranslation(const std::string& path) {
    if (!rec().load(engine_, path)) return false;
    n_ = rec().settle();
    time_ = 0.0f;
    next_ = 0;
    return true;
}

void MIDIFileInstance::Form_Load() {
    rate_ = 1.0f;
    n_ = rec().settle();
}

void MIDIFileInstance::UpdateModule() {
    const std::uint8_t resetIn = input(kReset);
    // A global reset forces 127, since 0xFF & 127 is 127; Reset values 1..126 hold time and entry
    // where they are.
    const std::uint8_t r = (resetIn | (engine_.timers.ResetPending ? 0xFF : 0)) & 127;
    const int i = mID;
    sync_.SyncReset[i] = r;
    float t = 0.0f;
    const std::vector<std::uint8_t>& values = rec().EntryValues;
    const std::vector<float>& times = rec().EntryTimes;
    if (r == kResetValue) {
        time_ = 0.0f;
        next_ = 0;
        current_ = values[0] & 127;
        // SetTempo runs only when Reset itself is 127 while tempoArmed_ is set, then disarms; a
        // reset that comes only from the global reset arms it again.
        if (TempoOn) {
            if (resetIn == kResetValue && tempoArmed_) {
                tempoArmed_ = false;
                engine_.clock.SetTempo(rec().SourceTempo);
            } else if (resetIn != kResetValue) {
                tempoArmed_ = true;
            }
        }
    } else if (r == 0) {
        // Example with n_ 3: after entry 3 is sent next_ becomes 4, past n_, so it loops to 0 or
        // holds at 3 with time_ at the last entry's time.
        if (time_ >= times[static_cast<std::size_t>(next_)]) {
            current_ = values[static_cast<std::size_t>(next_)] & 127;
            ++next_;
            if (next_ <= n_) {
                sync_.SyncWrapped[i] = 0;
            } else if (LoopOn) {
                next_ = 0;
                time_ = 0.0f;
                sync_.SyncWrapped[i] = 1;
            } else {
                next_ = n_;
                time_ = times[static_cast<std::size_t>(n_)];
                sync_.SyncWrapped[i] = 0;
            }
        }
        const std::uint8_t tempo = input(kTempo);
        if (tempo != tempoSeen_) {
            tempoSeen_ = tempo;
            // Tempo 64 gives rate 1, 96 gives 2 and 0 gives 0.25.
            rate_ = static_cast<float>(std::pow(2.0, (tempo - 64) / 32.0));
        }
        // The position published is the time before this update's advance; it stays 0 during any
        // reset or hold.
        t = time_;
        time_ += rate_;
    }
    sync_.SyncPosition[i] = t;
    const float end = times[static_cast<std::size_t>(n_)];
    // Slider is a percentage of the end time, e.g. t 50 of end 200 gives 25; an end time of 0
    // leaves it unchanged.
    if (end != 0.0f) Slider = static_cast<int>(std::nearbyint(t / end * 100.0f));
    sendOnChange(current_);
}

void MIDIFileInstance::PatchChange() {
    recallInputs();
    const MIDIFileRecord& r = rec();
    const int s = snapshot();
    LoopOn = r.LoopOn[s] != 0;
    TempoOn = r.TempoOn[s] != 0;
}

void MIDIFileInstance::PatchStore() {
    storeInputs();
    MIDIFileRecord& r = rec();
    const int s = snapshot();
    r.LoopOn[s] = LoopOn ? 1 : 0;
    r.TempoOn[s] = TempoOn ? 1 : 0;
}

}  // namespace veltmark
