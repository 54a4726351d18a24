#pragma once
#include <QComboBox>
#include <iterator>

#include "modules/fractals/ListFrame.h"
#include "modules/fractals/frmFractalsFace.h"

namespace veltmark {

// The generic input panel of a ListFrame type with its list of items below the inputs.
template <class Inst>
class frmListPanel final : public InputColumnPanel<Inst> {
public:
    frmListPanel(Desktop& desktop, TypeId type, int index)
        : InputColumnPanel<Inst>(desktop, type, index, kFractalsFace), list_(new QComboBox(this)) {
        constexpr int row = static_cast<int>(std::size(Inst::kInputs));
        this->setPanelSize(kFractalsFace.width, kFractalsFace.rowTop(row + 1) + 30);
        list_->setGeometry(PanelStyle::twips(kFractalsFace.buttonLeft, kFractalsFace.rowTop(row) + 15,
                                             kFractalsFace.buttonWidth, 285));
        list_->setFont(PanelStyle::smallFont());
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setToolTip(QString::fromLatin1(Inst::kListTip));
        for (const char* item : Inst::kListItems) list_->addItem(QString::fromLatin1(item));
        // Only a pick by the user sets the instance; it takes effect at the next update.
        QObject::connect(list_, &QComboBox::activated, this, [this](int item) {
            this->withModule([&](Inst& inst) { inst.choose(item); });
        });
    }

    QComboBox* list() const { return list_; }

protected:
    void read(Inst& inst) override {
        InputColumnPanel<Inst>::read(inst);
        // A stored byte outside the list selects nothing.
        item_ = inst.Choice < Inst::kItems ? inst.Choice : -1;
    }
    void showInstance() override {
        InputColumnPanel<Inst>::showInstance();
        if (list_->currentIndex() != item_) list_->setCurrentIndex(item_);
    }

private:
    QComboBox* list_;
    int item_ = 0;
};

}  // namespace veltmark
