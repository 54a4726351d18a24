/*
 * Plays a slave's own translation on the position, reset and wrap flag that a MIDI File master
 * leaves in the shared MidiFileSync table under index Master. Loading restarts at the first entry,
 * and each update gives out at most one entry.
 */
#include "modules/files/MIDIFileSlave.h"

#include <algorithm>

namespace veltmark {

int MIDIFileSlaveInstance::masterCount() const {
    const ModuleTypeProcs* master = engine_.type(TypeId::MIDIFile);
    return master && master->HasInstances() ? master->slotCount() : 1;
}

void MIDIFileSlaveInstance::chooseMaster(int line) {
    if (line >= 0 && line < masterCount()) Master = static_cast<std::uint8_t>(line);
}

bool MIDIFileSlaveInstance::loadTranslation(const std::string& path) {
    if (!rec().load(engine_, path)) return false;
    n_ = rec().settle();
    next_ = 0;
    return true;
}

void MIDIFileSlaveInstance::UpdateModule() {
    const float t = sync_.SyncPosition[Master];
    const std::uint8_t r = sync_.SyncReset[Master];
    // Reset 127 restarts at entry 0 and shows the first value at once; any other non-zero Reset
    // holds everything as it is.
    if (r == 127) {
        next_ = 0;
        current_ = rec().EntryValues[0] & 127;
    } else if (r == 0) {
        if (sync_.SyncWrapped[Master] == 1) {
            next_ = 0;
        } else if (t >= rec().EntryTimes[static_cast<std::size_t>(next_)]) {
            current_ = rec().EntryValues[static_cast<std::size_t>(next_)] & 127;
            next_ = std::min(next_ + 1, n_);
        }
    }
    // Out is written only on a change, so a held value is not sent again on every update.
    if (current_ != Out) {
        Out = current_;
        writeOutput(current_);
    }
}

// A stored index comes from a file too: it is kept within the table the masters publish into.
void MIDIFileSlaveInstance::PatchChange() {
    Master = std::min<std::uint8_t>(rec().MasterIndex[snapshot()], kMaxInstances - 1);
}

}  // namespace veltmark
