/*
 * Input instances take a controller or key number, typed or recalled, kept within 0..127, and a
 * voice choice recalled per snapshot. A voice is mapped to its entry in the held-note tables only
 * while the slot's mask marks it as holding a note.
 */
#include "modules/midi/MidiInFrame.h"

#include "engine/BasicMath.h"
#include "engine/Options.h"

namespace veltmark {

std::optional<std::uint8_t> MidiNumberInInstance::typeNumber(std::string_view text) {
    const std::optional<double> n = Options::ReadNumber(text);
    if (!n) return std::nullopt;
    // Beyond the 32-bit range the number saturates, and the clamp makes it 0 or 127.
    number_ = static_cast<std::uint8_t>(std::clamp(basic::toLong(*n), 0, 127));
    return number_;
}

void MidiNumberInInstance::PatchChange() {
    MidiInInstance::PatchChange();
    // A file may hold any byte; a number above 127 is read as 127.
    number_ = std::min<std::uint8_t>(rec().Number[snapshot()], 127);
}

void MidiNumberInInstance::PatchStore() {
    MidiInInstance::PatchStore();
    rec().Number[snapshot()] = number_;
}

void MidiVoiceInInstance::PatchChange() {
    MidiInInstance::PatchChange();
    setVoice(rec().Voice[snapshot()]);
}

void MidiVoiceInInstance::PatchStore() {
    MidiInInstance::PatchStore();
    rec().Voice[snapshot()] = voice_;
}

std::optional<std::size_t> MidiVoiceInInstance::heldEntry() const {
    if (voice_ == kAll) return std::nullopt;
    const int v = voice_ - 1;
    const int slot = channelSlot();
    // Voice v uses bit v - 1 of the slot's held mask.
    if (!(engine_.midiIn.MidiInHeldMask[slot] & (1 << v))) return std::nullopt;
    // Voice 3 on slot 10 gives entry 2 * 64 + 10 = 138.
    return std::size_t(v) * kChannelSlots + std::size_t(slot);
}

}  // namespace veltmark
