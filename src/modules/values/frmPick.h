#pragma once
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <array>
#include <cstdint>

#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"
#include "modules/values/Pick.h"
#include "modules/values/frmValueFrame.h"

namespace veltmark {

// The faces of the pickers, in twips: the buttons lie in rows, numbered row by row from the top left.
struct PickFace {
    int columns;
    int firstRowTop;
    int width, height;
    QPoint upDown, fill, out;
};

template <int N>
constexpr PickFace pickFace() {
    if constexpr (N == 24)
        return {6, 255, 2010, 1155, {1260, 15}, {900, 15}, {1665, 15}};
    else
        return {4, 420, 1365, 420 + 225 * (N / 4), {630, 195}, {270, 195}, {1020, 15}};
}

// A picker's panel: its buttons captioned with their values, the chosen one marked; the up-down changes
// the chosen button's value, "Fill" opens the fill editor on all of them.
template <int N>
class frmPick final : public frmValueFrame<PickInstance<N>> {
public:
    frmPick(Desktop& desktop, TypeId type, int index);

    QToolButton* button(int b) const { return opValue_[b]; }
    UpDown* upDown() const { return UpDown1_; }
    ValueBox* outBox() const { return bxOut1_; }
    QAbstractButton* fillButton() const { return btnFill_; }

protected:
    void readValue(PickInstance<N>& pick) override {
        values_ = pick.LiveValues;
        selected_ = pick.LiveSelected;
        out_ = pick.OutValue;
    }
    void showValue() override;

private:
    template <class F>
    void edit(F&& f) {
        this->withModule(std::forward<F>(f));
        this->refresh();
    }
    void openFill() {
        // The panel may close while the editor is open (its instance deleted, the patch cleared).
        QPointer<frmPick> self(this);
        openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
        if (self) this->refresh();
    }

    std::array<QToolButton*, N> opValue_{};
    UpDown* UpDown1_;
    ValueBox* bxOut1_;
    QToolButton* btnFill_;

    std::array<std::uint8_t, N> values_{};
    int selected_ = 0;
    int out_ = 0;
};

template <int N>
frmPick<N>::frmPick(Desktop& desktop, TypeId type, int index)
    : frmValueFrame<PickInstance<N>>(desktop, type, index), UpDown1_(new UpDown(this, 0, 127)),
      bxOut1_(new ValueBox(this, ValueBox::Mode::Display)), btnFill_(new QToolButton(this)) {
    using PanelStyle::twips;
    constexpr PickFace face = pickFace<N>();
    this->setPanelSize(face.width, face.height);
    this->nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    UpDown1_->setGeometry(twips(face.upDown.x(), face.upDown.y(), 360, 225));
    UpDown1_->setToolTip(QStringLiteral("Inc/Dec selected button value"));
    bxOut1_->setGeometry(twips(face.out.x(), face.out.y(), 330, 225));
    btnFill_->setText(QStringLiteral("Fill"));
    btnFill_->setFocusPolicy(Qt::NoFocus);
    btnFill_->setGeometry(twips(face.fill.x(), face.fill.y(), 330, 225));

    QPalette cyan = this->palette();
    cyan.setColor(QPalette::Button, QColor(128, 255, 255));
    cyan.setColor(QPalette::ButtonText, Qt::black);
    for (int b = 0; b < N; ++b) {
        // An option button that shows its value as its caption: the chosen one stays pressed in.
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("0"));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setGeometry(twips(30 + 330 * (b % face.columns), face.firstRowTop + 225 * (b / face.columns), 330, 225));
        button->setPalette(cyan);
        button->setFont(PanelStyle::smallFont());
        button->setFocusPolicy(Qt::NoFocus);
        // A click on the chosen button sends its value again.
        this->connect(button, &QAbstractButton::clicked, this, [this, b] { edit([b](PickInstance<N>& p) { p.choose(b); }); });
        opValue_[b] = button;
    }
    this->connect(UpDown1_, &UpDown::valueChanged, this,
                  [this](int v) { edit([v](PickInstance<N>& p) { p.setChosenValue(v); }); });
    this->connect(btnFill_, &QAbstractButton::clicked, this, [this] { openFill(); });
}

template <int N>
void frmPick<N>::showValue() {
    for (int b = 0; b < N; ++b) {
        const QString caption = QString::number(values_[b] & 127);
        if (opValue_[b]->text() != caption) opValue_[b]->setText(caption);
    }
    const QSignalBlocker block(opValue_[selected_]);
    opValue_[selected_]->setChecked(true);
    UpDown1_->setValue(out_);
    bxOut1_->setValue(out_);
}

}  // namespace veltmark
