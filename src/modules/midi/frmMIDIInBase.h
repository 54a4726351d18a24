#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <optional>
#include <string>
#include <string_view>

#include "gui/widgets/ValueBox.h"
#include "modules/midi/MidiInFrame.h"
#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The face of the MIDI input panels: under the name row with the channel button, one row with the output
// on the left, the number box or the voice list beside it and the enable switch on the right. In twips.
namespace MidiInLayout {
inline constexpr QRect kOutPlace = PanelStyle::twips(60, MidiLayout::rowTop(0), 450, MidiLayout::kRowHeight);
inline constexpr QRect kChoicePlace = PanelStyle::twips(570, MidiLayout::rowTop(0), 540, MidiLayout::kRowHeight);
}  // namespace MidiInLayout

// The panel base of the MIDI input types: the channel button, the output and the enable switch.
template <class Inst>
class frmMIDIInBase : public frmMIDIBase<Inst> {
public:
    frmMIDIInBase(Desktop& desktop, TypeId type, int index) : frmMIDIBase<Inst>(desktop, type, index) {
        this->setPanelSize(MidiLayout::kWidth, MidiLayout::height(1));
        this->addChannelButton(QStringLiteral("Change MIDI In Channel & Port"));
        bxOut_->setGeometry(MidiInLayout::kOutPlace);
        this->addEnable(0);
    }

    ValueBox* outBox() const { return bxOut_; }

protected:
    void read(Inst& inst) override {
        frmMIDIBase<Inst>::read(inst);
        out_ = inst.output();
    }
    void showInstance() override {
        frmMIDIBase<Inst>::showInstance();
        bxOut_->setValue(out_);
    }

private:
    ValueBox* bxOut_ = new ValueBox(this, ValueBox::Mode::Display);
    int out_ = 0;
};

// The panel of Ctrl Change In and Poly Press In: the box of the controller or key number, which takes a
// number as it is typed; other text stays in the box and changes nothing.
template <class Inst>
class frmMIDINumberIn : public frmMIDIInBase<Inst> {
public:
    frmMIDINumberIn(Desktop& desktop, TypeId type, int index, const QString& tip)
        : frmMIDIInBase<Inst>(desktop, type, index) {
        bxV1_->setGeometry(MidiInLayout::kChoicePlace);
        bxV1_->setToolTip(tip);
        bxV1_->setAlignment(Qt::AlignCenter);
        bxV1_->setTextMargins(0, 0, 0, 0);
        bxV1_->setFont(PanelStyle::smallFont());
        bxV1_->setPalette(PanelStyle::palette(Qt::white, Qt::black));
        QObject::connect(bxV1_, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
    }

    QLineEdit* numberBox() const { return bxV1_; }

protected:
    void read(Inst& inst) override {
        frmMIDIInBase<Inst>::read(inst);
        number_ = inst.number();
    }
    // Only a new number is shown, so that text being typed is not overwritten.
    void showInstance() override {
        frmMIDIInBase<Inst>::showInstance();
        if (number_ != shown_) showNumber(number_);
    }

private:
    void typed(const QString& text) {
        std::optional<std::uint8_t> taken;
        this->withModule([&](Inst& inst) {
            const std::uint8_t before = inst.number();
            taken = inst.typeNumber(text.toStdString());
            if (taken && *taken != before) this->engine_.utilities.SetModified(true);
        });
        if (taken) showNumber(*taken);
    }
    void showNumber(int number) {
        shown_ = number;
        const QString text = QString::number(number);
        if (bxV1_->text() != text) bxV1_->setText(text);
    }

    QLineEdit* bxV1_ = new QLineEdit(QStringLiteral("0"), this);
    int number_ = 0;
    int shown_ = 0;
};

// The panel of Key Number and Key Velocity: the voice list, and a name of the panel's own, the prefix and
// the instance's number ("Key-1"), also in its dialogs.
template <class Inst>
class frmMIDIVoiceIn : public frmMIDIInBase<Inst> {
public:
    frmMIDIVoiceIn(Desktop& desktop, TypeId type, int index, std::string_view namePrefix)
        : frmMIDIInBase<Inst>(desktop, type, index), prefix_(namePrefix) {
        cbKeyBit_->addItem(QStringLiteral("All"));
        for (int v = 1; v <= kHeldVoices; ++v) cbKeyBit_->addItem(QStringLiteral(" ") + QString::number(v));
        cbKeyBit_->setGeometry(MidiInLayout::kChoicePlace);
        cbKeyBit_->setToolTip(QStringLiteral("Polyphony channel select"));
        cbKeyBit_->setFont(PanelStyle::smallFont());
        cbKeyBit_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(cbKeyBit_, &QComboBox::activated, this, [this](int voice) { choose(voice); });
    }

    QComboBox* voiceList() const { return cbKeyBit_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override {
        return prefix_ + std::to_string(this->index_ + 1);
    }
    void read(Inst& inst) override {
        frmMIDIInBase<Inst>::read(inst);
        voice_ = inst.voice();
    }
    void showInstance() override {
        frmMIDIInBase<Inst>::showInstance();
        if (cbKeyBit_->currentIndex() != voice_) cbKeyBit_->setCurrentIndex(voice_);
    }

private:
    void choose(int voice) {
        this->withModule([&](Inst& inst) {
            if (inst.voice() == voice) return;
            inst.setVoice(voice);
            this->engine_.utilities.SetModified(true);
        });
        this->refresh();
    }

    const std::string prefix_;
    QComboBox* cbKeyBit_ = new QComboBox(this);
    int voice_ = 0;
};

}  // namespace veltmark
