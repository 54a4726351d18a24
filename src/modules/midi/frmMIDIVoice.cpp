/*
 * Extends the Key Out note face with a line for the program sent last, placed under the note row.
 */
#include "modules/midi/frmMIDIVoice.h"

namespace veltmark {

frmMIDIVoice::frmMIDIVoice(Desktop& desktop, TypeId type, int index)
    : frmKeyNotes(desktop, type, index) {
    // The program's line goes under the note row.
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(noteRow() + 2));
    program_ = addLabel(QString(), MidiLayout::linePlace(noteRow() + 1), Qt::AlignLeft | Qt::AlignVCenter);
}

void frmMIDIVoice::read(MIDIVoiceInstance& inst) {
    frmKeyNotes::read(inst);
    const VoiceSettings& v = inst.voice;
    // A negative ShownProgram empties the line; otherwise the name is looked up with the shown
    // bank.
    programText_ = v.ShownProgram < 0 ? QString() : MidiCaptions::program(engine_.utilities, v.ShownProgram, v.ShownBank);
}

void frmMIDIVoice::showInstance() {
    frmKeyNotes::showInstance();
    if (program_->text() != programText_) program_->setText(programText_);
}

}  // namespace veltmark
