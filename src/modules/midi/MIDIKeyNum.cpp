#include "modules/midi/MIDIKeyNum.h"

namespace veltmark {

void MIDIKeyNumInstance::UpdateModule() {
    std::uint8_t key = 0;
    if (rec().On != 0) {
        const MidiIn& in = engine_.midiIn;
        const int slot = channelSlot();
        key = output();
        if (voice() == kAll) {
            // Left set: a Key Velocity on "All" after this one in the pass takes it as its trigger.
            if (in.MidiInNoteSeen[slot]) key = in.MidiInLastNote[slot];
        } else if (const auto at = heldEntry()) {
            key = in.MidiInHeldNote[*at];
        }
    }
    writeOutput(key);
}

}  // namespace veltmark
