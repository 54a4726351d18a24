#pragma once
#include <QCheckBox>
#include <iterator>

#include "modules/random/ChoiceFrame.h"
#include "modules/random/frmRandomFace.h"

namespace veltmark {

// The check box of a ChoiceFrame type: the row whose caption column it takes, below the inputs where it
// has no input row of its own, its caption and its tip.
struct ChoiceFace {
    int row;
    const char* caption;
    const char* tip;
};

// The generic input panel of a ChoiceFrame type with its check box.
template <class Inst>
class frmChoicePanel final : public InputColumnPanel<Inst> {
public:
    frmChoicePanel(Desktop& desktop, TypeId type, int index, const ChoiceFace& face)
        : InputColumnPanel<Inst>(desktop, type, index, kRandomFace), box_(new QCheckBox(this)) {
        box_->setGeometry(PanelStyle::twips(kRandomFace.captionLeft, kRandomFace.rowTop(face.row),
                                            kRandomFace.captionWidth, kRandomFace.rowPitch));
        if (face.row >= static_cast<int>(std::size(Inst::kInputs)))
            this->setPanelSize(kRandomFace.width, kRandomFace.rowTop(face.row + 1));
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
