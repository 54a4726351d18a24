#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ChannelSlot.h"
#include "engine/ModuleType.h"
#include "modules/midi/MidiFrame.h"

// What the MIDI input types share: they never touch a port, but copy what the input handler keeps per
// channel slot (MidiIn) onto their own bus address, on every tick and on every MIDI-input pass. Each listens
// to one channel slot and, most of them, to one controller, key or voice on it, chosen per snapshot.
namespace veltmark {

// The record of Prog Change In and Pitch Bend In: the head, then the channel slot per snapshot.
struct MidiInRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Channel{};  // a file may hold any byte; recall forces it into 0..63

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Channel);
    }
};

// Ctrl Change In and Poly Press In: the controller or key number per snapshot after the channel.
struct MidiInNumberRecord : MidiInRecord {
    std::array<std::uint8_t, kSnapshots> Number{};

    template <class IO>
    void visit(IO& io) {
        MidiInRecord::visit(io);
        io.u8s(Number);
    }
};

// Key Number and Key Velocity: the voice per snapshot after the channel, 0 for "All".
struct MidiInVoiceRecord : MidiInRecord {
    std::array<std::uint8_t, kSnapshots> Voice{};

    template <class IO>
    void visit(IO& io) {
        MidiInRecord::visit(io);
        io.u8s(Voice);
    }
};

// The instance base of the MIDI input types over their record R: the channel slot listened to, recalled
// and stored per snapshot. A new instance listens to slot 0 until the first recall applies its record.
// Its output is its bus value: written only when it changes, so a steady input costs nothing.
template <class R>
class MidiInInstance : public Instance<R> {
public:
    using Instance<R>::Instance;

    std::int16_t channelSlot() const { return slot_; }
    // The channel dialog closed with OK: as for the output types, the output ports reopen before the next
    // message and, with "Reset Modules" on, every module resets.
    void chooseChannel(int slot) {
        slot_ = clampChannelSlot(slot);
        channelChosen(this->engine_);
    }

    // A new record listens, in every snapshot, to the channel of the instance's index on port A.
    void SetSnapshotDefaults() override { this->rec().Channel.fill(static_cast<std::uint8_t>(this->mID & 15)); }
    void PatchChange() override { slot_ = clampChannelSlot(this->rec().Channel[this->snapshot()]); }
    void PatchStore() override { this->rec().Channel[this->snapshot()] = static_cast<std::uint8_t>(slot_); }

private:
    std::int16_t slot_ = 0;
};

// Ctrl Change In and Poly Press In: one entry of a table kept per number (controller or key) and slot.
class MidiNumberInInstance : public MidiInInstance<MidiInNumberRecord> {
public:
    using MidiInInstance::MidiInInstance;

    std::uint8_t number() const { return number_; }
    // What the number box does with its text: a number, rounded half to even and forced into 0..127,
    // becomes the live number and is returned for the box to show; other text changes nothing.
    std::optional<std::uint8_t> typeNumber(std::string_view text);

    void PatchChange() override;
    void PatchStore() override;

protected:
    // The entry of a table of 128 numbers by 64 slots that the instance listens to.
    std::size_t entry() const { return std::size_t(number_) * kChannelSlots + std::size_t(channelSlot()); }

private:
    std::uint8_t number_ = 0;
};

// Key Number and Key Velocity: the notes held on the slot, one voice of them or ("All") the last one played.
class MidiVoiceInInstance : public MidiInInstance<MidiInVoiceRecord> {
public:
    static constexpr std::uint8_t kAll = 0;  // the voice choice that follows the last note played

    using MidiInInstance::MidiInInstance;

    std::uint8_t voice() const { return voice_; }
    // 0 "All", 1..8 one voice; anything above is voice 8.
    void setVoice(int voice) { voice_ = static_cast<std::uint8_t>(std::clamp(voice, 0, kHeldVoices)); }

    void PatchChange() override;
    void PatchStore() override;

protected:
    // The entry of the held-note tables of the chosen voice while it holds a note; nothing for "All" or
    // when the voice is free.
    std::optional<std::size_t> heldEntry() const;

private:
    std::uint8_t voice_ = kAll;
};

}  // namespace veltmark
