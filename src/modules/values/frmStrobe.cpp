/*
 * Builds the strobe panel around one push button. A press calls click on the instance, and any
 * other mouse button opens the label dialog for tip, face, colour or deletion. readValue copies
 * the face, tip and colour, and showValue paints them onto the button.
 */
#include "modules/values/frmStrobe.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/PanelStyle.h"
#include "modules/values/frmLabelParts.h"
#include "modules/values/frmValLabel.h"

namespace veltmark {

frmStrobe::frmStrobe(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), PicBtn1_(new QPushButton(this)) {
    using PanelStyle::twips;
    setPanelSize(780, 540);
    nameLabel()->move(twips(30, 30, 0, 0).topLeft());
    PicBtn1_->setGeometry(twips(30, 225, 720, 285));
    PicBtn1_->setFocusPolicy(Qt::NoFocus);
    PicBtn1_->setFont(PanelStyle::smallFont(true));
    // Uses pressed, not clicked, so the pulse is armed at the moment of the press and not on
    // release.
    connect(PicBtn1_, &QPushButton::pressed, this, [this] {
        withModule([&](StrobeInstance& strobe) { strobe.click(); });
    });
    // The callback ignores which button it was given, so every button it reports opens the dialog.
    new OtherButtonPress(PicBtn1_, [this](Qt::MouseButton) { openLabelDialog(); });
}

void frmStrobe::readValue(StrobeInstance& strobe) {
    face_ = QString::fromStdString(strobe.Face);
    tip_ = QString::fromStdString(strobe.Tip);
    color_ = strobe.Color;
}

void frmStrobe::showValue() {
    PicBtn1_->setText(face_);
    PicBtn1_->setToolTip(tip_);
    const QString style = QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }"
                                         "QPushButton:pressed { border: 2px inset black; }")
                              .arg(shownColour(color_).name());
    // Reapplied only on a change, so each refresh does not restyle the button.
    if (PicBtn1_->styleSheet() != style) PicBtn1_->setStyleSheet(style);
}

void frmStrobe::openLabelDialog() {
    frmValLabel::Args args;
    args.Caption = QStringLiteral(" Strobe-%1").arg(index_ + 1);
    // With no instance, no dialog opens.
    if (!withModule([&](StrobeInstance& strobe) { args.Label = strobe.label(); })) return;
    args.FaceMode = true;
    args.ShowColor = true;
    args.OfferDelete = true;
    // The dialog is modal and the panel can close meanwhile; the QPointer turns null then, and the
    // code returns before touching members.
    QPointer<frmStrobe> self(this);
    const frmValLabel::Result result = frmValLabel::ask(args, dialogCorner(), window());
    if (!self) return;
    afterDialog(result.Delete, [&](StrobeInstance& strobe) { strobe.applyLabel(result.Label); });
}

}  // namespace veltmark
