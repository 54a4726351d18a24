/*
 * Lays out the Chan Out panel and shows the bank selected last beside the enable switch, setting
 * the label only when its text changes.
 */
#include "modules/midi/frmMIDIChan.h"

namespace veltmark {
namespace {

constexpr int kBankRow = 7;

}  // namespace

frmMIDIChan::frmMIDIChan(Desktop& desktop, TypeId type, int index) : frmMIDIBase(desktop, type, index) {
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kBankRow + 1));
    addChannelButton();
    addInputRows();
    bank_ = addLabel(QString(), MidiLayout::lineBesideEnablePlace(kBankRow), Qt::AlignLeft | Qt::AlignVCenter);
    addEnable(kBankRow);
}

void frmMIDIChan::read(MIDIChanInstance& inst) {
    frmMIDIBase::read(inst);
    // A negative ShownBank means no bank to show, so the line is left empty.
    bankText_ = inst.ShownBank < 0 ? QString() : MidiCaptions::bank(engine_.utilities, inst.ShownBank);
}

void frmMIDIChan::showInstance() {
    frmMIDIBase::showInstance();
    if (bank_->text() != bankText_) bank_->setText(bankText_);
}

}  // namespace veltmark
