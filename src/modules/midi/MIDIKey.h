#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "modules/midi/MidiFrame.h"

namespace veltmark {

// The record of Key Out (four inputs) and MIDI Voice (seven): connections and channel slot per snapshot,
// then the Clock/Legato switch per snapshot.
template <int Inputs>
struct KeyRecord : MidiRecord<Inputs> {
    std::array<std::uint8_t, kSnapshots> Legato{};  // 1 legato mode; any other value clock mode

    template <class IO>
    void visit(IO& io) {
        this->visitConnectionsAndChannel(io);
        io.u8s(Legato);
    }
};

// The notes of Key Out, which MIDI Voice plays alike, from the inputs Clock, Note, Transpose and
// Velocity, the first four of both. The note number is Note + Transpose, at most 127; a Transpose of 127
// plays the Note untransposed and leaves it without a note-off; a Velocity of 0 plays nothing. The stop
// tick ends the last note, every time the clock stops.
class KeyNotes {
public:
    enum Input { kClock, kNote, kTranspose, kVelocity };
    static constexpr int kNoNoteOff = 127;  // the Transpose value that leaves a note sounding

    // The four inputs as both panels show them, with the type's own ends of the connect window's caption;
    // a new instance starts on Note " mid (64)" and, in every snapshot, Velocity " On (127)".
    static constexpr std::array<InputDecl, 4> inputs(const char* clock, const char* note, const char* transpose,
                                                     const char* velocity) {
        return {{
            {kClock, "", clock,
             "Clock: NZ part of gate is note-on duration.  Must cycle between 0 and NZ to send Note", 0},
            {kNote, "Note", note, "Note value to send", 1, Source::Mid},
            {kTranspose, "Transp", transpose,
             "Transpose: added to note value;  Set to 127 to inhibit note-off messages (not added to note)", 2},
            {kVelocity, "Velo", velocity, "Velocity part of MIDI Note message; usually sets note loudness", 3,
             Source::On, InputStart::EverySnapshot},
        }};
    }

    KeyGate gate;
    bool Legato = false;              // legato mode: the Clock input is not read
    std::int16_t LastNote = 0;        // the note of the last note-on, which the note-off ends
    std::int16_t LastTranspose = 0;   // Transpose at the last note-on attempt
    std::int16_t LastVelocity = 127;  // Velocity at the last note-on attempt; 0: no note-off is due
    bool Lit = false;                 // the note lamp: on at a note-on, off at a note-off
    std::int16_t ShownNote = 64;      // the note the panel shows, the last one played

    // One update: on the stop tick the note-off step, otherwise what the gate asks for.
    void update(MidiChannelOut& out, std::span<const InputLink> in);
    void noteOnStep(MidiChannelOut& out, std::span<const InputLink> in);
    void noteOffStep(MidiChannelOut& out);
};

// The instance base of Key Out and MIDI Voice: the notes of Key Out with their Clock/Legato switch,
// recalled and stored per snapshot with the connections and the channel slot.
template <int Inputs>
class KeyNotesInstance : public MidiOutInstance<KeyRecord<Inputs>> {
public:
    using MidiOutInstance<KeyRecord<Inputs>>::MidiOutInstance;

    KeyNotes notes;

    // Recalls connections, channel slot and mode; the notes' state stays.
    void PatchChange() override {
        this->recallConnectionsAndChannel();
        notes.Legato = this->rec().Legato[this->snapshot()] == 1;
    }
    void PatchStore() override {
        this->storeConnectionsAndChannel();
        this->rec().Legato[this->snapshot()] = notes.Legato ? 1 : 0;
    }

    // The Clock/Legato switch.
    void setLegato(bool legato) { notes.Legato = legato; }
};

// Key Out: notes on one channel slot, gated by the Clock input or following the Note input (legato).
class MIDIKeyInstance final : public KeyNotesInstance<4> {
public:
    using KeyNotesInstance::KeyNotesInstance;

    static constexpr std::array<InputDecl, 4> kInputs = KeyNotes::inputs(" Input", " Input", " Input", " Input");

    void UpdateModule() override { notes.update(out, In); }
};

using MIDIKey = ModuleType<MIDIKeyInstance>;

}  // namespace veltmark
