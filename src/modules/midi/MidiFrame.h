#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ChannelSlot.h"
#include "engine/ModuleType.h"
#include "engine/SystemSources.h"

// What the MIDI output types share: the start of their records, the channel slot they send on with the
// track they record into, the note they leave sounding, and the gate that starts and ends their notes;
// and what every MIDI type does when its channel is chosen.
namespace veltmark {

// What follows the channel dialog's OK on any MIDI panel: the output ports reopen before the next message
// and, with "Reset Modules" on, every module resets.
void channelChosen(Engine& engine);

// The records of the MIDI output types begin alike: the head, every snapshot's connections (snapshot by
// snapshot, the inputs in their order), every snapshot's channel slot. A type appends its own fields.
template <int Inputs>
struct MidiRecord : ModuleRecordHead {
    InputTable<Inputs> In;
    std::array<std::uint8_t, kSnapshots> Channel{};  // the channel slot per snapshot; a file may hold any byte

protected:
    template <class IO>
    void visitConnectionsAndChannel(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Channel);
    }
};

// The track of a recorded MIDI file that a MIDI output instance holds from its creation to its removal, so
// that all its messages land in one track. Used with the engine lock held.
class MidiTrack {
public:
    explicit MidiTrack(Engine& engine);
    ~MidiTrack();
    MidiTrack(const MidiTrack&) = delete;
    MidiTrack& operator=(const MidiTrack&) = delete;

    std::int16_t number() const { return number_; }

private:
    Engine& engine_;
    const std::int16_t number_;
};

// Where a MIDI output instance sends: its channel slot and its track. It also remembers the note it left
// sounding and where, so that the note ends on the slot it began on, whatever happens to the instance
// meanwhile. Used with the engine lock held.
class MidiChannelOut {
public:
    MidiChannelOut(Engine& engine, int slot);

    Engine& engine() const { return engine_; }
    std::int16_t slot() const { return slot_; }
    std::int16_t track() const { return track_.number(); }

    // A channel message on the slot's port; the status's low nibble becomes the slot's channel.
    void send(int status, int data1, int data2) const;

    // A note-on on the slot. A note that awaits its note-off is remembered as sounding.
    void noteOn(int note, int velocity, bool awaitsNoteOff);
    // A note-off on the slot; the note no longer sounds when it is the one remembered.
    void noteOff(int note);
    // Ends the note still sounding, on the slot it began on; nothing when none sounds.
    void releaseNote();
    bool noteSounding() const { return soundingSlot_ >= 0; }

    // Sends on another slot (forced into 0..63) from now on; a note still sounding ends first.
    void setSlot(int slot);
    // The channel dialog's choice: as setSlot, and the output ports reopen before the next message; with
    // "Reset Modules" on, every module resets.
    void chooseSlot(int slot);

private:
    Engine& engine_;
    std::int16_t slot_;
    const MidiTrack track_;
    std::int16_t soundingSlot_ = -1;  // where the sounding note began; -1 when none sounds
    std::uint8_t soundingNote_ = 0;
};

// When a note type starts and ends its notes. In clock mode the Clock input is the gate: a note starts when
// it turns from 0 to non-zero and ends when it returns to 0. In legato mode the Clock input is not read: a
// change of the Note input ends the sounding note at once and starts the new one on the next update. In the
// tick in which "~ Run" starts, a note starts at once without waiting for an edge, and a falling clock
// ends none.
class KeyGate {
public:
    enum class Step : std::uint8_t { None, NoteOn, NoteOff };

    bool Armed = false;           // the clock has been 0 since the last note-on
    bool Open = false;            // the clock has been seen non-zero: a note may sound
    std::int16_t LegatoNote = 0;  // the Note input last seen in legato mode
    bool LegatoPending = false;   // legato mode ended a note and starts the next one on the next update

    Step clock(int clock, bool runStarted);
    Step legato(int note, bool runStarted);
};

// The voice settings that MIDI Voice and MIDI Tone send whenever an input changes: program change, pan
// (controller 10) and modulation wheel (controller 1), in this order.
struct VoiceSettings {
    std::int16_t LastProgram = 0;    // the values last sent; -1 sends the next value whatever it is
    std::int16_t LastPan = 64;
    std::int16_t LastModulation = 0;
    std::int16_t ShownProgram = -1;  // the program last sent, shown with its name; -1 before the first
    std::int16_t ShownBank = 0;      // the bank chosen on the slot when it was sent, whose names it shows

    // The next send sends all three.
    void forget() { LastProgram = LastPan = LastModulation = -1; }
    void send(MidiChannelOut& out, int program, int pan, int modulation);
};

// The instance base of the MIDI output types over their record R (a MidiRecord): the cached inputs, the
// channel slot and track, snapshot recall and store of both, and the channel every new record gets.
template <class R>
class MidiOutInstance : public Instance<R> {
public:
    static constexpr int kInputCount = decltype(R::In)::kInputCount;

    MidiOutInstance(Engine& engine, const TypeInfo& info, std::vector<R>& recs, std::int16_t index)
        : Instance<R>(engine, info, recs, index), out(engine, index & 15) {}

    std::array<InputLink, kInputCount> In;
    MidiChannelOut out;

    std::int16_t channelSlot() const { return out.slot(); }

    std::span<InputLink> inputLinks() override { return In; }
    // Every snapshot of a new record sends on the channel slot of the instance's index, on port A.
    void SetSnapshotDefaults() override { this->rec().Channel.fill(static_cast<std::uint8_t>(this->mID & 15)); }
    // Removed or disabled: a note it left sounding ends.
    void Silence() override { out.releaseNote(); }
    // The channel dialog closed with OK on this slot.
    virtual void chooseChannel(int slot) { out.chooseSlot(slot); }

protected:
    // The current snapshot's connections and channel slot; a note sounding on another slot ends first.
    void recallConnectionsAndChannel() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->recallInput(In[k], r.In.pos(k, s));
        out.setSlot(r.Channel[s]);
    }

    void storeConnectionsAndChannel() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
        r.Channel[s] = static_cast<std::uint8_t>(out.slot());
    }

    std::uint8_t input(int k) const { return this->read(In[k]); }
};

}  // namespace veltmark
