#include "modules/midi/frmMIDITone.h"

namespace veltmark {
namespace {

constexpr int kInputRows = 9;
constexpr int kInfoRow = kInputRows;

}  // namespace

frmMIDITone::frmMIDITone(Desktop& desktop, TypeId type, int index) : frmMIDIBase(desktop, type, index) {
    using PanelStyle::twips;
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kInfoRow + 2));
    addChannelButton();
    mode_ = addSwitch(QStringLiteral("Clock"),
                      QStringLiteral("Clock/Legato: click in to ignore clock and send new note when note input "
                                     "changes; click out to enable clock"),
                      MidiLayout::labelPlace(0), [](MIDIToneInstance& inst, bool in) { inst.setLegato(in); });
    strip_ = addSwitch(QStringLiteral("Note"), QStringLiteral("Click in to strip octaves from Note input"),
                       MidiLayout::labelPlace(1), [](MIDIToneInstance& inst, bool in) { inst.setStripOctaves(in); });
    addInputRow(0, QString(), QStringLiteral(" Clock "),
                QStringLiteral("Clock: NZ part of gate is note-on duration.  Must cycle between 0 and NZ to send Note"));
    addInputRow(1, QString(), QStringLiteral(" Note "), QStringLiteral("Note value to send"));
    addInputRow(2, QStringLiteral("Root"), QStringLiteral(" Transp "), QStringLiteral("Set root (0 - max scale step)"));
    addInputRow(3, QStringLiteral("Velo"), QStringLiteral(" Velocity "),
                QStringLiteral("Velocity part of MIDI Note message; usually sets note loudness"));
    addInputRow(4, QStringLiteral("Pan"), QStringLiteral(" Pan "), QStringLiteral("CC#10: Pan"));
    addInputRow(5, QStringLiteral("MdWh"), QStringLiteral(" ModWhl "), QStringLiteral("CC#1: Modulation Wheel"));
    addInputRow(6, QStringLiteral("Prog"), QStringLiteral(" ProgChg "), QStringLiteral("Program Change"));
    addInputRow(7, QStringLiteral("TTable"), QStringLiteral(" Tuning Table "), QStringLiteral("Select Tuning Table 0-127"));
    addInputRow(8, QStringLiteral("Octv"), QStringLiteral(" Octave "), QStringLiteral("Set Octave (0-9)"));

    const int top = MidiLayout::rowTop(kInfoRow);
    lamp_ = new Led(this);
    lamp_->setGeometry(twips(60, top + 45, 120, 120));
    static const char* const kTips[] = {"Midi note value sent", "Pitch Bend Sent", "Scale step being played",
                                        "Octave being played"};
    for (int k = 0; k < 4; ++k) {
        info_[k] = new ValueBox(this, ValueBox::Mode::Display);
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
