#pragma once
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <array>
#include <string>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

// The panel of a user-function type with inputs (twips): the slot chooser and the output under the name,
// then a button per input down the panel, the clock first on a clocked type. The panel grows and shrinks
// with the count of value inputs the slot asks for.
template <class Inst>
class frmUFPanel final : public PanelOf<Inst> {
public:
    static constexpr int kWidth = 960;
    static constexpr int kFirstButton = 540;
    static constexpr int kRow = 270;

    frmUFPanel(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using PanelStyle::twips;
        cbFn_ = new QComboBox(this);
        for (int slot = 0; slot < kSlots; ++slot) cbFn_->addItem(QString::number(slot));
        cbFn_->setGeometry(twips(15, 240, 570, 285));
        cbFn_->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(cbFn_, &QComboBox::activated, this, [this](int slot) {
            this->withModule([&](Inst& inst) { inst.chooseSlot(slot); });
            cbFn_->clearFocus();  // the keyboard goes back to the desktop
            this->refresh();
        });
        bxOut1_ = new QLabel(QStringLiteral("0"), this);
        bxOut1_->setGeometry(twips(600, 270, 330, 225));
        bxOut1_->setAlignment(Qt::AlignCenter);
        bxOut1_->setAutoFillBackground(true);
        bxOut1_->setPalette(PanelStyle::palette(Qt::black, QColor(128, 255, 255)));
        QFont bold = bxOut1_->font();
        bold.setBold(true);
        bxOut1_->setFont(bold);
        for (const InputDecl& in : Inst::kInputs)
            buttons_[in.index] = this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                                                twips(30, kFirstButton + in.row * kRow, 900, kRow));
        layOut(Inst::kClocked ? 0 : 3);
    }

    QComboBox* slotChooser() const { return cbFn_; }
    QLabel* outputBox() const { return bxOut1_; }

protected:
    void read(Inst& inst) override {
        slot_ = inst.StoredSlot;
        out_ = inst.LastOut;
        shown_ = inst.shownValueInputs();
        tips_ = inst.Tips;
        slotTip_ = this->engine_.template state<UserFunctions>().SlotDesc[inst.CurrentSlot];
    }

    void showInstance() override {
        PanelOf<Inst>::showInstance();
        if (cbFn_->currentIndex() != slot_) {
            const QSignalBlocker quiet(cbFn_);
            cbFn_->setCurrentIndex(slot_);
        }
        const QString out = QString::number(out_);
        if (bxOut1_->text() != out) bxOut1_->setText(out);
        layOut(shown_);
        for (int k = 0; k < Inst::kInputCount; ++k) {
            const QString tip = tips_[k].empty() ? QString::fromLatin1(Inst::kInputs[k].tip)
                                                 : QString::fromStdString(tips_[k]);
            if (buttons_[k]->toolTip() != tip) buttons_[k]->setToolTip(tip);
        }
        const QString slotTip = QString::fromStdString(slotTip_);
        if (this->nameLabel()->toolTip() != slotTip) this->nameLabel()->setToolTip(slotTip);
    }

private:
    // Shows the clock and n value inputs; hidden inputs keep their connections.
    void layOut(int n) {
        if (n == laidOut_) return;
        laidOut_ = n;
        for (int k = Inst::kFirstValue; k < Inst::kInputCount; ++k)
            buttons_[k]->setVisible(k - Inst::kFirstValue < n);
        const int rows = Inst::kFirstValue + n;
        this->setPanelSize(kWidth, Inst::kClocked ? 825 + kRow * n : std::max(555, kFirstButton + kRow * rows + 15));
    }

    QComboBox* cbFn_;
    QLabel* bxOut1_;
    std::array<SourceButton*, Inst::kInputCount> buttons_{};
    int slot_ = 0;
    int out_ = 0;
    int shown_ = 0;
    int laidOut_ = -1;
    std::array<std::string, Inst::kInputCount> tips_;
    std::string slotTip_;
};

}  // namespace veltmark::userfunc
