#pragma once
#include <array>
#include <cstdint>

#include "modules/midi/MidiFrame.h"

namespace veltmark {

// The record of MIDI Tone: connections and channel slot per snapshot, then per snapshot the Clock/Legato
// switch and the strip-octaves switch, then 128 bytes the program keeps as it read them.
struct ToneRecord : MidiRecord<9> {
    std::array<std::uint8_t, kSnapshots> Legato{};        // 1 legato mode; any other value clock mode
    std::array<std::uint8_t, kSnapshots> StripOctaves{};  // 1 on
    std::array<std::uint8_t, 128> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitConnectionsAndChannel(io);
        io.u8s(Legato);
        io.u8s(StripOctaves);
        io.u8s(Reserved);
    }
};

// MIDI Tone: plays the steps of a scale that a tuning table defines. The Note input is a scale step: table
// t (the Tuning table input) has entry 127 + 1 steps per octave, entry j the semitones of step j above the
// octave's base and entry 64 + j the bend of step j, sent as a pitch bend before each note-on. Notes start
// and end as Key Out's do (clock or legato). Besides, it sends program, pan and modulation on change, and
// on a reset the pitch-bend range of one semitone.
class MIDIToneInstance final : public MidiOutInstance<ToneRecord> {
public:
    enum Input { kClock, kNote, kRoot, kVelocity, kPan, kModulation, kProgram, kTuning, kOctave };
    // Clock and Note have switches for captions. A new instance plays at full Velocity in every snapshot.
    static constexpr InputDecl kInputs[] = {
        {kClock, "", " Clock ",
         "Clock: NZ part of gate is note-on duration.  Must cycle between 0 and NZ to send Note", 0},
        {kNote, "", " Note ", "Note value to send", 1, Source::Mid},
        {kRoot, "Root", " Transp ", "Set root (0 - max scale step)", 2},
        {kVelocity, "Velo", " Velocity ", "Velocity part of MIDI Note message; usually sets note loudness", 3,
         Source::On, InputStart::EverySnapshot},
        {kPan, "Pan", " Pan ", "CC#10: Pan", 4, Source::Mid},
        {kModulation, "MdWh", " ModWhl ", "CC#1: Modulation Wheel", 5},
        {kProgram, "Prog", " ProgChg ", "Program Change", 6},
        {kTuning, "TTable", " Tuning Table ", "Select Tuning Table 0-127", 7},
        {kOctave, "Octv", " Octave ", "Set Octave (0-9)", 8},
    };
    static constexpr int kNewVolume = 112;
    // The most steps an octave can have: step j's bend lies at entry 64 + j, inside the table.
    static constexpr int kMaxSteps = 64;

    using MidiOutInstance::MidiOutInstance;

    KeyGate gate;
    bool Legato = false;
    bool StripOctaves = false;        // the octave is the Octave input alone, not counted from Note and Root
    bool Resend = false;              // the next update sends volume and the pitch-bend range
    std::int16_t LastNote = 64;       // the note of the last note-on, which the note-off ends
    std::int16_t LastVelocity = 127;  // Velocity at the last note-on attempt; 0: no note-off is due
    VoiceSettings voice;              // program, pan and modulation sent last
    bool Lit = false;                 // the note lamp
    // What the panel shows of the last note: its number, its bend entry, its step and octave counted with
    // the root.
    std::int16_t ShownNote = 64;
    std::int16_t ShownBend = 0;
    std::int16_t ShownStep = 4;
    std::int16_t ShownOctave = 5;

    void Form_Load() override;
    void UpdateModule() override;
    // Recalls connections, channel slot and both switches; nothing is sent and the last values stay.
    void PatchChange() override;
    void PatchStore() override;
    // Also sends volume and the pitch-bend range on the new slot with the next update.
    void chooseChannel(int slot) override;

    void setLegato(bool legato) { Legato = legato; }
    void setStripOctaves(bool strip) { StripOctaves = strip; }

private:
    void sendSettings();
    void noteOnStep();
    void noteOffStep();
};

using MIDITone = ModuleType<MIDIToneInstance>;

}  // namespace veltmark
