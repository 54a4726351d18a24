#pragma once
#include "gui/widgets/ValueBox.h"
#include "modules/midi/MidiValueOut.h"
#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The face of the one-value MIDI outputs: the input, the channel button and the enable switch, and for a
// member with a number (controller or key) the box where it is typed.
struct ValueOutFace {
    QString numberLabel;  // empty: the member has no number
    QString numberTip;
};

template <class Inst>
class frmMIDIValueOut : public frmMIDIBase<Inst> {
public:
    frmMIDIValueOut(Desktop& desktop, TypeId type, int index, const ValueOutFace& face)
        : frmMIDIBase<Inst>(desktop, type, index) {
        using PanelStyle::twips;
        constexpr int kEnableRow = 1;
        this->setPanelSize(MidiLayout::kWidth, MidiLayout::height(kEnableRow + 1));
        this->addChannelButton();
        this->addInputRows();
        if constexpr (Inst::kNumbered) {
            this->addLabel(face.numberLabel, MidiLayout::labelPlace(kEnableRow));
            number_ = new ValueBox(this, ValueBox::Mode::Setting);
            number_->setGeometry(twips(MidiLayout::kInputLeft, MidiLayout::rowTop(kEnableRow), 420, MidiLayout::kRowHeight));
            number_->setToolTip(face.numberTip);
            QObject::connect(number_, &ValueBox::valueEdited, this, [this](int value) {
                this->withModule([&](Inst& inst) {
                    inst.setNumber(static_cast<std::uint8_t>(value));
                    this->engine_.utilities.SetModified(true);
                });
            });
        }
        this->addEnable(kEnableRow);
    }

    // The number box; null for a member without a number.
    ValueBox* numberBox() const { return number_; }

protected:
    void read(Inst& inst) override {
        frmMIDIBase<Inst>::read(inst);
        numberValue_ = inst.Number;
    }
    void showInstance() override {
        frmMIDIBase<Inst>::showInstance();
        // Compared with the box's value, not its text: text that is no number stays until the next number.
        if (number_ && number_->value() != numberValue_) number_->setValue(numberValue_);
    }

private:
    ValueBox* number_ = nullptr;
    int numberValue_ = 0;
};

}  // namespace veltmark
