#include "modules/midi/MIDIKeyVel.h"

namespace veltmark {

void MIDIKeyVelInstance::UpdateModule() {
    MidiIn& in = engine_.midiIn;
    const int slot = channelSlot();
    std::uint8_t velocity = 0;
    if (voice() == kAll) {
        // Taking the note clears its mark, so the next update, and any later Key Velocity on "All" on the
        // slot, sees none.
        if (in.MidiInNoteSeen[slot]) {
            velocity = in.MidiInLastVelocity[slot];
            in.MidiInNoteSeen[slot] = false;
        }
    } else if (const auto at = heldEntry()) {
        velocity = in.MidiInHeldVelocity[*at];
    }
    writeOutput(velocity);
}

}  // namespace veltmark
