/*
 * Plays the notes of Key Out. On each update, the KeyGate, in clock or legato mode, decides
 * whether a note starts or ends, and the two steps send that note on the channel slot. The Last
 * fields tie the steps together: noteOffStep ends LastNote only when the last note-on attempt had
 * a nonzero velocity and a Transpose other than 127.
 */
#include "modules/midi/MIDIKey.h"

#include <algorithm>

#include "engine/Engine.h"

namespace veltmark {

void KeyNotes::update(MidiChannelOut& out, std::span<const InputLink> in) {
    const Engine& engine = out.engine();
    if (engine.utilities.StopTick) {
        noteOffStep(out);
        return;
    }
    const std::uint8_t* bus = engine.modLists.ValueBus.data();
    const bool runStarted = engine.timers.RunStarted;
    const KeyGate::Step step =
        Legato ? gate.legato(bus[in[kNote].addr], runStarted) : gate.clock(bus[in[kClock].addr], runStarted);
    if (step == KeyGate::Step::NoteOn)
        noteOnStep(out, in);
    else if (step == KeyGate::Step::NoteOff)
        noteOffStep(out);
}

void KeyNotes::noteOnStep(MidiChannelOut& out, std::span<const InputLink> in) {
    // A note can still sound here only when "~ Run" restarts one; it ends first, or nothing would end it.
    out.releaseNote();
    const Engine& engine = out.engine();
    const std::uint8_t* bus = engine.modLists.ValueBus.data();
    const int velocity = bus[in[kVelocity].addr];
    LastVelocity = static_cast<std::int16_t>(velocity);
    // A timed recording that has run out starts no more notes.
    if (velocity == 0 || (engine.midiRecorder.Recording && engine.timers.RunBudget == 0)) return;
    const int transpose = bus[in[kTranspose].addr];
    LastTranspose = static_cast<std::int16_t>(transpose);
    int note = bus[in[kNote].addr];
    // Example: note 120 with transpose 12 gives 132, which is capped at 127.
    if (transpose != kNoNoteOff) note = std::min(note + transpose, 127);
    LastNote = static_cast<std::int16_t>(note);
    out.noteOn(note, velocity, transpose != kNoNoteOff);
    Lit = true;
    ShownNote = LastNote;
}

void KeyNotes::noteOffStep(MidiChannelOut& out) {
    // Without a sounding note there is nothing to end, so the lamp also stays as it is.
    if (LastTranspose == kNoNoteOff || LastVelocity == 0) return;
    out.noteOff(LastNote);
    Lit = false;
}

}  // namespace veltmark
