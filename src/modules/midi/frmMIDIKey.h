/*
 * Builds the note face shared by Key Out and MIDI Voice: a Clock/Legato switch, the declared
 * inputs, and a row under them with the note lamp, the note box and the note's name. read() copies
 * the instance's note state and computes the name. showInstance() then pushes those copies to the
 * widgets. A derived panel can add lines under the note row through noteRow().
 */
#pragma once
#include <QLabel>
#include <array>

#include "gui/widgets/Led.h"
#include "gui/widgets/ValueBox.h"
#include "modules/midi/MIDIKey.h"
#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The face of Key Out's notes, which MIDI Voice shares: the Clock/Legato switch beside the Clock input,
// the Note, Transpose and Velocity inputs and the type's further inputs, then a row with the note lamp and
// the number and name of the last note played.
template <class Inst>
class frmKeyNotes : public frmMIDIBase<Inst> {
public:
    // noteRow_ is the first row past the last declared input. lamp_ and number_ already exist
    // through their member initializers when the body runs.
    frmKeyNotes(Desktop& desktop, TypeId type, int index)
        : frmMIDIBase<Inst>(desktop, type, index), noteRow_(inputRows(Inst::kInputs)) {
        using PanelStyle::twips;
        const int top = MidiLayout::rowTop(noteRow_);
        this->setPanelSize(MidiLayout::kWidth, MidiLayout::height(noteRow_ + 1));
        this->addChannelButton();
        // The switch takes the label column of row 0. Each click hands its state to setLegato,
        // marks the utilities modified and refreshes the panel.
        mode_ = this->addSwitch(
            QStringLiteral("Clock"),
            QStringLiteral("Clock/Legato: click in to ignore clock and send new note when note input changes; "
                           "click out to enable clock"),
            MidiLayout::labelPlace(0), [](Inst& inst, bool in) { inst.setLegato(in); });
        this->addInputRows();
        lamp_->setGeometry(twips(60, top + 45, 120, 120));
        number_->setGeometry(twips(240, top, 360, MidiLayout::kRowHeight));
        number_->setToolTip(QStringLiteral("Midi note value sent"));
        // 64 matches note_'s default, so the box shows the same value as note_ before the first
        // read.
        number_->setValue(64);
        name_ = makeInfoLabel(this, twips(660, top, 690, MidiLayout::kRowHeight));
        name_->setToolTip(QStringLiteral("Note/Octave sent"));
        this->addEnable(noteRow_);
    }

    QPushButton* modeSwitch() const { return mode_; }
    Led* lamp() const { return lamp_; }
    ValueBox* noteBox() const { return number_; }
    QLabel* noteName() const { return name_; }

protected:
    int noteRow() const { return noteRow_; }

    void read(Inst& inst) override {
        frmMIDIBase<Inst>::read(inst);
        legato_ = inst.notes.Legato;
        lit_ = inst.notes.Lit;
        note_ = inst.notes.ShownNote;
        noteName_ = MidiCaptions::note(this->engine_.timers, note_);
    }
    void showInstance() override {
        frmMIDIBase<Inst>::showInstance();
        // setChecked does not emit clicked, so showing the state here never calls setLegato again.
        mode_->setChecked(legato_);
        mode_->setText(legato_ ? QStringLiteral("LEG") : QStringLiteral("Clock"));
        lamp_->setLit(lit_);
        number_->setValue(note_);
        if (name_->text() != noteName_) name_->setText(noteName_);
    }

private:
    const int noteRow_;
    QPushButton* mode_ = nullptr;
    Led* lamp_ = new Led(this);
    ValueBox* number_ = new ValueBox(this, ValueBox::Mode::Display);
    QLabel* name_ = nullptr;
    bool legato_ = false;
    bool lit_ = false;
    int note_ = 64;
    QString noteName_;
};

// The panel of Key Out.
class frmMIDIKey final : public frmKeyNotes<MIDIKeyInstance> {
public:
    frmMIDIKey(Desktop& desktop, TypeId type, int index);
};

}  // namespace veltmark
