#pragma once
#include "gui/widgets/ValueBox.h"
#include "modules/midi/frmMIDIBase.h"
#include "modules/midi/frmMIDIInBase.h"

namespace veltmark {

// The panel of MIDI Ctrl In and MIDI Poly In: the face of the MIDI input panels, with the input that names
// the controller or key where they have their number box, and the common status icon.
template <class Inst>
class frmMidiNumberIn final : public frmMIDIBase<Inst> {
public:
    frmMidiNumberIn(Desktop& desktop, TypeId type, int index) : frmMIDIBase<Inst>(desktop, type, index) {
        this->setStatusForm(PanelBase::StatusForm::Dialog);
        this->setPanelSize(MidiLayout::kWidth, MidiLayout::height(1));
        this->addChannelButton(QStringLiteral("Change MIDI In Channel & Port"));
        bxOut_->setGeometry(MidiInLayout::kOutPlace);
        const InputDecl& in = Inst::kInputs[0];
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), MidiInLayout::kChoicePlace);
    }

    ValueBox* outBox() const { return bxOut_; }

protected:
    void read(Inst& inst) override {
        frmMIDIBase<Inst>::read(inst);
        out_ = inst.Out;
    }
    void showInstance() override {
        frmMIDIBase<Inst>::showInstance();
        bxOut_->setValue(out_);
    }

private:
    ValueBox* bxOut_ = new ValueBox(this, ValueBox::Mode::Display);
    int out_ = 0;
};

}  // namespace veltmark
