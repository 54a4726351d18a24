/*
 * Builds the Value knob panel and wires it to its instance: knob turns are written to the instance
 * through withModule, readValue copies the position and tooltip while the engine lock is held, and
 * showValue later puts them on the knob. A right-button press on the knob opens the label dialog,
 * and what the dialog returns is applied through afterDialog.
 */
#include "modules/values/frmValue.h"

#include <QLabel>
#include <QPointer>

#include "gui/PanelStyle.h"
#include "gui/widgets/Knob.h"
#include "modules/values/frmValLabel.h"

namespace veltmark {

frmValue::frmValue(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), knob_(new Knob(this, Xtras::KnobSetDefault)) {
    using PanelStyle::twips;
    setPanelSize(600, 630);
    nameLabel()->move(twips(30, 30, 0, 0).topLeft());
    knob_->move(twips(120, 240, 0, 0).topLeft());
    knob_->setPresets({127, 64, 0});
    connect(knob_, &Knob::valueChanged, this, [this](int position) {
        withModule([&](ValueInstance& value) { value.SetKnob(position); });
    });
    // The filter swallows every press that is not a left one, so only the right button opens the
    // dialog and middle or other buttons do nothing.
    new OtherButtonPress(knob_, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton) openLabelDialog();
    });
}

void frmValue::readValue(ValueInstance& value) {
    position_ = value.Position;
    tip_ = QString::fromStdString(value.Tip);
}

void frmValue::showValue() {
    knob_->setValue(position_);
    knob_->setToolTip(tip_);
}

void frmValue::openLabelDialog() {
    frmValLabel::Args args;
    // The caption numbers from 1, so index 0 gives " Value-1".
    args.Caption = QStringLiteral(" Value-%1").arg(index_ + 1);
    if (!withModule([&](ValueInstance& value) { args.Label = value.label(); })) return;
    args.OfferDelete = true;
    // The modal dialog runs an event loop in which this panel can be deleted; the guard turns null
    // then, and the method stops before using any member.
    QPointer<frmValue> self(this);
    const frmValLabel::Result result = frmValLabel::ask(args, dialogCorner(), window());
    if (!self) return;
    // On Delete the label is still applied first, and the instance is unloaded afterwards.
    afterDialog(result.Delete, [&](ValueInstance& value) { value.applyLabel(result.Label); });
}

}  // namespace veltmark
