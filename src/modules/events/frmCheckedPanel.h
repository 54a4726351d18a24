#pragma once
#include <QCheckBox>

#include "modules/events/frmEventsFaces.h"

namespace veltmark {

// A check box standing left of one input's button in place of its caption, its caption telling the
// setting: Hi / Low's mode, Delay's step clock, Accumulate's "Rev".
template <class Inst>
struct CheckFace {
    int row;
    const char* captionOut;
    const char* captionIn;
    const char* tip;
    bool (Inst::*get)() const;
    void (Inst::*set)(bool);
};

template <class Inst>
class frmCheckedPanel final : public InputColumnPanel<Inst> {
public:
    frmCheckedPanel(Desktop& desktop, TypeId type, int index, const CheckFace<Inst>& check)
        : InputColumnPanel<Inst>(desktop, type, index, EventsFace::kCaptioned), check_(check), box_(new QCheckBox(this)) {
        box_->setGeometry(EventsFace::kCaptioned.captionPlace(check.row));
        box_->setToolTip(QString::fromLatin1(check.tip));
        box_->setText(QString::fromLatin1(check.captionOut));
        QObject::connect(box_, &QCheckBox::clicked, this, [this](bool in) {
            this->withModule([&](Inst& inst) { (inst.*check_.set)(in); });
            // The focus leaves the box, so that keys typed next do not click it again.
            box_->clearFocus();
            this->refresh();
        });
    }

    QCheckBox* checkBox() const { return box_; }

protected:
    void read(Inst& inst) override {
        InputColumnPanel<Inst>::read(inst);
        in_ = (inst.*check_.get)();
    }
    void showInstance() override {
        InputColumnPanel<Inst>::showInstance();
        if (box_->isChecked() != in_) box_->setChecked(in_);
        box_->setText(QString::fromLatin1(in_ ? check_.captionIn : check_.captionOut));
    }

private:
    CheckFace<Inst> check_;
    QCheckBox* box_;
    bool in_ = false;
};

}  // namespace veltmark
