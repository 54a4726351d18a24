/*
 * MIDI output instances send through MidiChannelOut, which puts each channel message on its slot's
 * port and channel and tags it with the recorder track that MidiTrack borrows for the instance's
 * lifetime. MidiChannelOut also remembers the one note left sounding and where it began, so
 * releaseNote and a slot change can end it on its original slot. KeyGate turns the Clock or Note
 * input into note-on and note-off steps. VoiceSettings sends program, pan and modulation only when
 * they differ from what was last sent.
 */
#include "modules/midi/MidiFrame.h"

#include "engine/Engine.h"

namespace veltmark {

MidiTrack::MidiTrack(Engine& engine) : engine_(engine), number_(engine.midiRecorder.PopTrackNumber()) {}

MidiTrack::~MidiTrack() { engine_.midiRecorder.PushTrackNumber(number_); }

MidiChannelOut::MidiChannelOut(Engine& engine, int slot) : engine_(engine), slot_(clampChannelSlot(slot)), track_(engine) {}

void MidiChannelOut::send(int status, int data1, int data2) const {
    // The status's low nibble is replaced by the slot's channel: 0x9F on a slot of channel 2
    // becomes 0x92.
    engine_.midiOut.SendMIDI(portOf(slot_), (status & 0xF0) | channelOf(slot_), data1, data2, track());
}

void MidiChannelOut::noteOn(int note, int velocity, bool awaitsNoteOff) {
    send(0x90, note, velocity);
    if (!awaitsNoteOff) return;
    soundingSlot_ = slot_;
    // Kept to seven bits, as the data byte is, so that noteOff's comparison matches: note 130 is
    // remembered as 2.
    soundingNote_ = static_cast<std::uint8_t>(note & 0x7F);
}

void MidiChannelOut::noteOff(int note) {
    send(0x80, note, 0);
    // A note-off for any other note, or on another slot, leaves the remembered note sounding.
    if (soundingSlot_ == slot_ && soundingNote_ == (note & 0x7F)) soundingSlot_ = -1;
}

void MidiChannelOut::releaseNote() {
    if (soundingSlot_ < 0) return;
    // Sent on the remembered slot's port and channel, not the current slot's.
    engine_.midiOut.SendMIDI(portOf(soundingSlot_), 0x80 | channelOf(soundingSlot_), soundingNote_, 0, track());
    soundingSlot_ = -1;
}

void MidiChannelOut::setSlot(int slot) {
    const std::int16_t next = clampChannelSlot(slot);
    if (next == slot_) return;
    // The note-off goes out while the old slot is still the one remembered, so the note ends where
    // it began.
    releaseNote();
    slot_ = next;
}

void channelChosen(Engine& engine) {
    engine.midiOut.MidiOutRestart = true;
    if (engine.timers.SysFlags & SysFlag::ResetModules) engine.timers.ResetPending = true;
}

void MidiChannelOut::chooseSlot(int slot) {
    // Before the note-off that setSlot may send: the reopening drops what the ports still queue, so it
    // must come first for that note-off to be heard.
    channelChosen(engine_);
    setSlot(slot);
}

void VoiceSettings::send(MidiChannelOut& out, int program, int pan, int modulation) {
    if (program != LastProgram) {
        LastProgram = static_cast<std::int16_t>(program);
        out.send(0xC0, program, 0);
        ShownProgram = LastProgram;
        // The bank is read from the slot's current choice at send time, so a later bank change
        // leaves the shown name as it was.
        ShownBank = out.engine().utilities.ChannelBank[out.slot()];
    }
    if (pan != LastPan) {
        LastPan = static_cast<std::int16_t>(pan);
        out.send(0xB0, 10, pan);
    }
    if (modulation != LastModulation) {
        LastModulation = static_cast<std::int16_t>(modulation);
        out.send(0xB0, 1, modulation);
    }
}

KeyGate::Step KeyGate::clock(int clock, bool runStarted) {
    if (clock == 0) {
        Armed = true;
        if (!Open) return Step::None;
        Open = false;
        // Open still clears, so the next non-zero clock reopens the gate without sending a
        // note-off.
        return runStarted ? Step::None : Step::NoteOff;
    }
    Open = true;
    // A held clock starts one note only: clock 0 arms, 5 gives NoteOn and disarms, 5 again gives
    // None until the clock returns to 0.
    if (!Armed && !runStarted) return Step::None;
    Armed = false;
    return Step::NoteOn;
}

KeyGate::Step KeyGate::legato(int note, bool runStarted) {
    if (!LegatoPending && !runStarted) {
        // Note 60 changing to 62 gives NoteOff now and, on the next call, NoteOn whatever the
        // input is then.
        if (note == LegatoNote) return Step::None;
        LegatoNote = static_cast<std::int16_t>(note);
        LegatoPending = true;
        Open = true;
        Armed = false;
        return Step::NoteOff;
    }
    // At the start of a run this path also starts a note at once without storing the Note input in
    // LegatoNote.
    LegatoPending = false;
    Open = true;
    Armed = false;
    return Step::NoteOn;
}

}  // namespace veltmark
