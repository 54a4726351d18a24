/*
 * Lays out the MIDI Tone panel: two switches beside the first two inputs, then an info row with
 * the note lamp and four display boxes under the inputs, then the program line. read() copies the
 * instance's state and builds the program caption, and showInstance() pushes these copies to the
 * widgets.
 */
#include "modules/midi/frmMIDITone.h"

namespace veltmark {
namespace {

// The first row past the last declared input, so the info row and the enable switch sit directly
// under the inputs.
constexpr int kInfoRow = inputRows(MIDIToneInstance::kInputs);

}  // namespace

frmMIDITone::frmMIDITone(Desktop& desktop, TypeId type, int index) : frmMIDIBase(desktop, type, index) {
    using PanelStyle::twips;
    // kInfoRow + 2 rows: the info row and, below it, the program line.
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kInfoRow + 2));
    addChannelButton();
    mode_ = addSwitch(QStringLiteral("Clock"),
                      QStringLiteral("Clock/Legato: click in to ignore clock and send new note when note input "
                                     "changes; click out to enable clock"),
                      MidiLayout::labelPlace(0), [](MIDIToneInstance& inst, bool in) { inst.setLegato(in); });
    strip_ = addSwitch(QStringLiteral("Note"), QStringLiteral("Click in to strip octaves from Note input"),
                       MidiLayout::labelPlace(1), [](MIDIToneInstance& inst, bool in) { inst.setStripOctaves(in); });
    addInputRows();

    const int top = MidiLayout::rowTop(kInfoRow);
    lamp_ = new Led(this);
    lamp_->setGeometry(twips(60, top + 45, 120, 120));
    static const char* const kTips[] = {"Midi note value sent", "Pitch Bend Sent", "Scale step being played",
                                        "Octave being played"};
    for (int k = 0; k < 4; ++k) {
        info_[k] = new ValueBox(this, ValueBox::Mode::Display);
        // Boxes start 345 twips apart and are 330 wide, leaving 15 between them. Box 3 spans 1275
        // to 1605, left of the enable switch at 1680.
        info_[k]->setGeometry(twips(240 + 345 * k, top, 330, MidiLayout::kRowHeight));
        info_[k]->setToolTip(QString::fromLatin1(kTips[k]));
        info_[k]->setValue(shown_[k]);
    }
    addEnable(kInfoRow);
    program_ = addLabel(QString(), MidiLayout::linePlace(kInfoRow + 1), Qt::AlignLeft | Qt::AlignVCenter);
}

void frmMIDITone::read(MIDIToneInstance& inst) {
    frmMIDIBase::read(inst);
    legato_ = inst.Legato;
    stripOctaves_ = inst.StripOctaves;
    lit_ = inst.Lit;
    shown_ = {inst.ShownNote, inst.ShownBend, inst.ShownStep, inst.ShownOctave};
    const VoiceSettings& v = inst.voice;
    // A negative ShownProgram leaves the line empty. Otherwise the caption takes the bank too, so
    // the name comes from that bank's part of the table.
    programText_ = v.ShownProgram < 0 ? QString() : MidiCaptions::program(engine_.utilities, v.ShownProgram, v.ShownBank);
}

void frmMIDITone::showInstance() {
    frmMIDIBase::showInstance();
    mode_->setChecked(legato_);
    mode_->setText(legato_ ? QStringLiteral("LEG") : QStringLiteral("Clock"));
    strip_->setChecked(stripOctaves_);
    lamp_->setLit(lit_);
    for (int k = 0; k < 4; ++k) info_[k]->setValue(shown_[k]);
    if (program_->text() != programText_) program_->setText(programText_);
}

}  // namespace veltmark
