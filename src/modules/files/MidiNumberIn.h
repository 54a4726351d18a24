#pragma once
#include <array>
#include <cstdint>

#include "engine/ChannelSlot.h"
#include "modules/InputFrame.h"
#include "modules/midi/MidiFrame.h"

// MIDI Ctrl In and MIDI Poly In: the last value received for a controller or key whose number is itself
// the module's input, on the channel slot chosen in the channel dialog. They only read the table the MIDI
// input fills, entry number x 64 + slot.
namespace veltmark {

// The input per snapshot, then the channel slot and a spare byte per snapshot.
struct MidiNumberInRecord : ModuleRecordHead {
    InputTable<1> In;
    std::array<std::uint8_t, kSnapshots> Channel{};
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Channel);
        io.u8s(Reserved);
    }
};

// Table is the member of MidiIn the type reads.
template <auto Table>
class MidiNumberIn : public InputFrame<MidiNumberInRecord> {
public:
    using InputFrame::InputFrame;

    std::int16_t channelSlot() const { return slot_; }
    // The channel dialog closed with OK: works at once, reaches the record through the next store, and
    // reopens the output ports (and resets every module with "Reset Modules" on), as for the MIDI types.
    void chooseChannel(int slot) {
        slot_ = clampChannelSlot(slot);
        channelChosen(engine_);
    }

    void UpdateModule() override {
        const int k = input(0) & 127;
        sendOnChange((engine_.midiIn.*Table)[static_cast<std::size_t>(k * kChannelSlots + slot_)]);
    }
    void PatchChange() override {
        recallInputs();
        slot_ = clampChannelSlot(rec().Channel[snapshot()]);
    }
    void PatchStore() override {
        storeInputs();
        rec().Channel[snapshot()] = static_cast<std::uint8_t>(slot_);
    }

private:
    std::int16_t slot_ = 0;
};

}  // namespace veltmark
