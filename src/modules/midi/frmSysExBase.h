#pragma once
#include <QPushButton>

#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The panel base of SysEx Out and SysEx File: the MIDI panel base with a port button in the place of the
// channel button, which steps through the ports A..D.
template <class Inst>
class frmSysExBase : public frmMIDIBase<Inst> {
public:
    frmSysExBase(Desktop& desktop, TypeId type, int index) : frmMIDIBase<Inst>(desktop, type, index) {
        bPort_ = new QPushButton(QStringLiteral("A"), this);
        bPort_->setGeometry(MidiLayout::channelPlace());
        bPort_->setToolTip(QStringLiteral("Click to change SysEx Out Port"));
        bPort_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bPort_, &QAbstractButton::clicked, this, [this] {
            this->withModule([](Inst& inst) { inst.cyclePort(); });
            this->refresh();
        });
    }

    QPushButton* portButton() const { return bPort_; }

protected:
    void read(Inst& inst) override {
        frmMIDIBase<Inst>::read(inst);
        port_ = inst.port();
    }
    void showInstance() override {
        frmMIDIBase<Inst>::showInstance();
        bPort_->setText(QString(QChar('A' + port_)));
    }

private:
    QPushButton* bPort_;
    int port_ = 0;
};

}  // namespace veltmark
