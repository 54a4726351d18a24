/*
 * Builds Frac Out's panel on the fractals face. The axis box and the source list sit in row
 * kChoiceRow, and the user's clicks on them reach the instance through withModule. read stores the
 * instance's axis, source index and slot count in fields. showInstance then brings each widget in
 * line with those fields, touching a widget only when it differs.
 */
#include "modules/fractals/frmFracOut.h"

#include "modules/fractals/frmFractalsFace.h"

namespace veltmark {
namespace {

constexpr int kChoiceRow = 2;

QString axisCaption(bool x) { return x ? QStringLiteral("=X") : QStringLiteral("=Y"); }

}  // namespace

frmFracOut::frmFracOut(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, kFractalsFace), cbXY_(new QCheckBox(axisCaption(false), this)),
      cbXmID_(new QComboBox(this)) {
    using PanelStyle::twips;
    // The panel ends 30 twips below the top of the row after the controls' row.
    setPanelSize(kFractalsFace.width, kFractalsFace.rowTop(kChoiceRow + 1) + 30);
    const int top = kFractalsFace.rowTop(kChoiceRow) + 15;
    cbXY_->setGeometry(twips(30, top, 500, 285));
    cbXY_->setFont(PanelStyle::smallFont());
    cbXY_->setFocusPolicy(Qt::NoFocus);
    cbXY_->setToolTip(QStringLiteral("Click in for X, out for Y"));
    cbXY_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));
    cbXmID_->setGeometry(twips(kFractalsFace.buttonLeft + 150, top, kFractalsFace.buttonWidth - 150, 285));
    cbXmID_->setFont(PanelStyle::smallFont());
    cbXmID_->setFocusPolicy(Qt::NoFocus);
    cbXmID_->setToolTip(QStringLiteral("Fractal Module to get X,Y from"));
    // The list starts with a single "1" until showInstance learns the slot count.
    cbXmID_->addItem(QStringLiteral("1"));
    // Only the user's acts set the instance; they take effect at the next update, without a clock.
    connect(cbXY_, &QCheckBox::clicked, this, [this](bool x) {
        // The caption follows the tick at once: ticked reads "=X", clear reads "=Y".
        cbXY_->setText(axisCaption(x));
        withModule([&](FracOutInstance& inst) { inst.setReadsX(x); });
    });
    connect(cbXmID_, &QComboBox::activated, this, [this](int position) {
        withModule([&](FracOutInstance& inst) { inst.chooseSource(position); });
    });
}

void frmFracOut::read(FracOutInstance& inst) {
    InputColumnPanel::read(inst);
    readsX_ = inst.readsX();
    source_ = inst.Source;
    sources_ = inst.sourceCount();
}

void frmFracOut::showInstance() {
    InputColumnPanel::showInstance();
    if (cbXY_->isChecked() != readsX_) {
        cbXY_->setChecked(readsX_);
        cbXY_->setText(axisCaption(readsX_));
    }
    // The list is rebuilt only when its length differs, with entries numbered from 1. With three
    // slots it holds "1", "2", "3".
    if (cbXmID_->count() != sources_) {
        cbXmID_->clear();
        for (int i = 1; i <= sources_; ++i) cbXmID_->addItem(QString::number(i));
    }
    // A stored index the list does not hold selects nothing.
    const int item = source_ < sources_ ? source_ : -1;
    if (cbXmID_->currentIndex() != item) cbXmID_->setCurrentIndex(item);
}

}  // namespace veltmark
