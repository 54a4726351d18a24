#include "modules/midi/MIDITone.h"

#include <algorithm>

#include "engine/Engine.h"

namespace veltmark {
namespace {

// Registered parameter 0, the pitch-bend range: one semitone and no cents. The bend of a scale step is
// meant for that range.
constexpr std::array<std::array<int, 2>, 4> kBendRangeOneSemitone = {{{101, 0}, {100, 0}, {6, 1}, {38, 0}}};

// A bend entry of 1 gives the centre 64.
constexpr int kBendOffset = 63;

}  // namespace

void MIDIToneInstance::Form_Load() {
    // A record never saved still has Top 0: a new instance, which introduces itself on its channel.
    Resend = rec().Top == 0;
}

void MIDIToneInstance::UpdateModule() {
    if (engine_.utilities.StopTick) {
        noteOffStep();
        return;
    }
    sendSettings();
    const bool runStarted = engine_.timers.RunStarted;
    const KeyGate::Step step = Legato ? gate.legato(input(kNote), runStarted) : gate.clock(input(kClock), runStarted);
    if (step == KeyGate::Step::NoteOn)
        noteOnStep();
    else if (step == KeyGate::Step::NoteOff)
        noteOffStep();
}

void MIDIToneInstance::sendSettings() {
    if (Resend || engine_.timers.ResetPending) {
        voice.forget();
        if (Resend) out.send(0xB0, 7, kNewVolume);
        for (const auto& [control, value] : kBendRangeOneSemitone) out.send(0xB0, control, value);
        Resend = false;
    }
    voice.send(out, input(kProgram), input(kPan), input(kModulation));
}

void MIDIToneInstance::noteOnStep() {
    // A note can still sound here only when "~ Run" restarts one; it ends first, or nothing would end it.
    out.releaseNote();
    const int velocity = input(kVelocity);
    LastVelocity = static_cast<std::int16_t>(velocity);
    // A timed recording that has run out starts no more notes.
    if (velocity == 0 || (engine_.midiRecorder.Recording && engine_.timers.RunBudget == 0)) return;

    TableSet& tuning = engine_.tables.Tuning;
    const int table = std::min<int>(input(kTuning), kTables - 1);
    // A table claiming more steps than fit is read as one of the most that do, so no entry lies outside it.
    const int steps = std::min<int>(tuning.value(table, 127), kMaxSteps - 1) + 1;
    const int n = input(kNote);
    const int root = input(kRoot);
    const int octave = input(kOctave);
    const int step = n % steps;
    const int rootStep = root % steps;
    const int semitones = tuning.value(table, step);
    const int bend = tuning.value(table, kMaxSteps + step);
    const int base = StripOctaves ? octave : n / steps + octave + root / steps;
    const int note = std::min(12 * base + root + semitones, 127);
    LastNote = static_cast<std::int16_t>(note);

    // A bend entry above 64 would give a data byte above 127: it bends as far as MIDI can.
    out.send(0xE0, 0, std::min(bend + kBendOffset, 127));
    out.noteOn(note, velocity, true);
    Lit = true;
    ShownNote = LastNote;
    ShownBend = static_cast<std::int16_t>(bend);
    ShownStep = static_cast<std::int16_t>((step + rootStep) % steps);
    ShownOctave = static_cast<std::int16_t>((step + rootStep) / steps + base);
}

void MIDIToneInstance::noteOffStep() {
    if (LastVelocity == 0) return;
    out.noteOff(LastNote);
    Lit = false;
}

void MIDIToneInstance::PatchChange() {
    recallConnectionsAndChannel();
    const ToneRecord& r = rec();
    const int s = snapshot();
    Legato = r.Legato[s] == 1;
    StripOctaves = r.StripOctaves[s] == 1;
}

void MIDIToneInstance::PatchStore() {
    storeConnectionsAndChannel();
    ToneRecord& r = rec();
    const int s = snapshot();
    r.Legato[s] = Legato ? 1 : 0;
    r.StripOctaves[s] = StripOctaves ? 1 : 0;
}

void MIDIToneInstance::chooseChannel(int slot) {
    MidiOutInstance::chooseChannel(slot);
    Resend = true;
}

}  // namespace veltmark
