/*
 * Builds the number panel: a caption label over an up-down. Each change of the up-down sets the
 * instance's value and then calls refresh, and readValue and showValue copy the caption, value,
 * limit and tip back. A right press on the up-down opens the label dialog, which can change the
 * tip and limit or delete the instance.
 */
#include "modules/values/frmNumber.h"

#include <QLabel>
#include <QPointer>

#include "gui/PanelStyle.h"
#include "gui/widgets/UpDown.h"
#include "modules/values/frmValLabel.h"

namespace veltmark {

frmNumber::frmNumber(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), lbValue_(new QLabel(this)), upDown_(new UpDown(this, 0, values::kMaxLimit)) {
    using PanelStyle::twips;
    setPanelSize(870, 585);
    nameLabel()->hide();
    lbValue_->setGeometry(twips(30, 30, 810, 225));
    lbValue_->setAutoFillBackground(true);
    lbValue_->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kValueText));
    lbValue_->setFont(PanelStyle::smallFont(true));
    upDown_->setGeometry(twips(315, 270, 240, 285));
    connect(upDown_, &UpDown::valueChanged, this, [this](int value) {
        withModule([&](NumberInstance& number) { number.setValue(value); });
        refresh();
    });
    new OtherButtonPress(upDown_, [this](Qt::MouseButton button) {
        // Only the right button opens the dialog; any other button the callback reports does
        // nothing.
        if (button == Qt::RightButton) openLabelDialog();
    });
}

void frmNumber::readValue(NumberInstance& number) {
    caption_ = QString::fromStdString(number.caption());
    value_ = number.NumValue;
    limit_ = number.Limit;
    tip_ = QString::fromStdString(number.Tip);
}

void frmNumber::showValue() {
    lbValue_->setText(caption_);
    upDown_->setMaximum(limit_);
    upDown_->setValue(value_);
    upDown_->setToolTip(tip_);
}

void frmNumber::openLabelDialog() {
    frmValLabel::Args args;
    args.Caption = QStringLiteral(" Number-%1").arg(index_ + 1);
    // With no instance to read a label from, no dialog opens.
    if (!withModule([&](NumberInstance& number) { args.Label = number.label(); })) return;
    args.OfferDelete = true;
    // ask runs the dialog modally, and the panel can be deleted meanwhile. The QPointer turns null
    // then, so the code returns before touching any member.
    QPointer<frmNumber> self(this);
    const frmValLabel::Result result = frmValLabel::ask(args, dialogCorner(), window());
    if (!self) return;
    // Passes the Delete choice and the label change on to afterDialog.
    afterDialog(result.Delete, [&](NumberInstance& number) { number.applyLabel(result.Label); });
}

}  // namespace veltmark
