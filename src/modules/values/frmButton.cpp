/*
 * Builds the Button's panel around one checkable push button. A left click is forwarded to the
 * instance's click and followed by refresh, so the shown state comes back from the instance
 * through readValue and showValue rather than from the push button's own toggle. A right click
 * opens frmBtnLabel, and its result is applied to the instance.
 */
#include "modules/values/frmButton.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/PanelStyle.h"
#include "modules/values/frmBtnLabel.h"
#include "modules/values/frmLabelParts.h"

namespace veltmark {

frmButton::frmButton(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), bValue_(new QPushButton(this)) {
    using PanelStyle::twips;
    setPanelSize(780, 540);
    nameLabel()->move(twips(30, 30, 0, 0).topLeft());
    bValue_->setGeometry(twips(30, 225, 720, 285));
    // Checkable so that setChecked can show the pressed look for the on state.
    bValue_->setCheckable(true);
    bValue_->setFocusPolicy(Qt::NoFocus);
    bValue_->setFont(PanelStyle::smallFont(true));
    connect(bValue_, &QPushButton::clicked, this, [this] {
        withModule([&](ButtonInstance& button) { button.click(); });
        // Refreshing overwrites the toggle the push button made by itself with the instance's
        // state.
        refresh();
    });
    new OtherButtonPress(bValue_, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton) openLabelDialog();
    });
}

void frmButton::readValue(ButtonInstance& button) {
    label_ = button.Label;
    on_ = button.BtnState;
}

void frmButton::showValue() {
    bValue_->setChecked(on_);
    bValue_->setText(QString::number(on_ ? label_.OnValue : label_.OffValue));
    bValue_->setToolTip(QString::fromStdString(label_.Tip));
    const QColor fore = shownColour(on_ ? label_.OnForeColor : label_.OffForeColor);
    const QColor back = shownColour(on_ ? label_.OnBackColor : label_.OffBackColor);
    // The border is black when on and gray when off.
    const QString style = QStringLiteral("QPushButton { color: %1; background-color: %2; border: 1px solid %3; }")
                              .arg(fore.name(), back.name(), on_ ? QStringLiteral("black") : QStringLiteral("gray"));
    // The style sheet is set again only when it differs, which avoids restyling the button on
    // every refresh.
    if (bValue_->styleSheet() != style) bValue_->setStyleSheet(style);
}

void frmButton::openLabelDialog() {
    ButtonLabel label;
    // When no instance is found, no dialog opens.
    if (!withModule([&](ButtonInstance& button) { label = button.Label; })) return;
    QPointer<frmButton> self(this);
    // Delete is offered; the panel's top left corner is passed in screen pixels.
    const frmBtnLabel::Result result = frmBtnLabel::ask(label, index_, mapToGlobal(QPoint(0, 0)), true, window());
    // The panel may be gone after the modal dialog; stop if so.
    if (!self) return;
    afterDialog(result.Delete, [&](ButtonInstance& button) { button.applyLabel(result.Label); });
}

}  // namespace veltmark
