#include "modules/midi/MIDIVoice.h"

#include "engine/Engine.h"

namespace veltmark {

void MIDIVoiceInstance::Form_Load() {
    notes.LastNote = 64;
    // A record never saved still has Top 0: a new instance, which introduces itself on its channel.
    Resend = rec().Top == 0;
}

void MIDIVoiceInstance::UpdateModule() {
    if (!engine_.utilities.StopTick) sendSettings();
    notes.update(out, In);
}

void MIDIVoiceInstance::sendSettings() {
    if (Resend || engine_.timers.ResetPending) {
        voice.forget();
        if (Resend) {
            out.send(0xB0, 7, kNewVolume);
            Resend = false;
        }
    }
    voice.send(out, input(kProgram), input(kPan), input(kModulation));
}

void MIDIVoiceInstance::chooseChannel(int slot) {
    KeyNotesInstance::chooseChannel(slot);
    Resend = true;
}

}  // namespace veltmark
