#pragma once
#include <QCheckBox>

#include "modules/random/ChoiceFrame.h"
#include "modules/random/frmRandomFace.h"

namespace veltmark {

// Where the check box of a ChoiceFrame type sits, its caption and its tip.
struct ChoiceFace {
    QRect place;
    const char* caption;
    const char* tip;
};

// The generic input panel of a ChoiceFrame type with its check box.
template <class Inst>
class frmChoicePanel final : public InputColumnPanel<Inst> {
public:
    frmChoicePanel(Desktop& desktop, TypeId type, int index, const ChoiceFace& face)
        : InputColumnPanel<Inst>(desktop, type, index, kRandomFace), box_(new QCheckBox(this)) {
        box_->setGeometry(face.place);
        box_->setText(QString::fromLatin1(face.caption));
        box_->setToolTip(QString::fromLatin1(face.tip));
        QObject::connect(box_, &QCheckBox::clicked, this, [this](bool in) {
            this->withModule([&](Inst& inst) { inst.setTicked(in); });
            // The focus leaves the box, so that keys typed next do not click it again.
            box_->clearFocus();
            this->refresh();
        });
    }

    QCheckBox* checkBox() const { return box_; }

protected:
    void read(Inst& inst) override {
        InputColumnPanel<Inst>::read(inst);
        ticked_ = inst.ticked();
    }
    void showInstance() override {
        InputColumnPanel<Inst>::showInstance();
        if (box_->isChecked() != ticked_) box_->setChecked(ticked_);
    }

private:
    QCheckBox* box_;
    bool ticked_ = false;
};

}  // namespace veltmark
