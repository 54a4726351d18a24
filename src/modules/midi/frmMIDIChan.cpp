#include "modules/midi/frmMIDIChan.h"

namespace veltmark {
namespace {

constexpr int kBankRow = 7;

}  // namespace

frmMIDIChan::frmMIDIChan(Desktop& desktop, TypeId type, int index) : frmMIDIBase(desktop, type, index) {
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kBankRow + 1));
    addChannelButton();
    addInputRow(0, QStringLiteral("Bank"), QStringLiteral(" Bank "), QStringLiteral("Bank Change"));
    addInputRow(1, QStringLiteral("AfTch"), QStringLiteral(" AftrTch "), QStringLiteral("After Touch"));
    addInputRow(2, QStringLiteral("Volu"), QStringLiteral(" Volume "), QStringLiteral("CC#7: Volume"));
    addInputRow(3, QStringLiteral("Breath"), QStringLiteral(" BreathCt "), QStringLiteral("CC#2: Breath Control"));
    addInputRow(4, QStringLiteral("Foot"), QStringLiteral(" FootCtl "), QStringLiteral("CC#4: Foot Controler"));
    addInputRow(5, QStringLiteral("Expres"), QStringLiteral(" Expres "), QStringLiteral("CC#11: Expression"));
    addInputRow(6, QStringLiteral("Porta"), QStringLiteral(" Portam "),
                QStringLiteral("CC#5 (value) & CC#65 (gate): Portamento"));
    bank_ = addLabel(QString(), MidiLayout::lineBesideEnablePlace(kBankRow), Qt::AlignLeft | Qt::AlignVCenter);
    addEnable(kBankRow);
}

void frmMIDIChan::read(MIDIChanInstance& inst) {
    frmMIDIBase::read(inst);
    bankText_ = inst.ShownBank < 0 ? QString() : MidiCaptions::bank(engine_.utilities, inst.ShownBank);
}

void frmMIDIChan::showInstance() {
    frmMIDIBase::showInstance();
    if (bank_->text() != bankText_) bank_->setText(bankText_);
}

}  // namespace veltmark
