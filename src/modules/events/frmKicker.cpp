/*
 * Shows a kicker's running count: read copies the module's Tally into count_, and showInstance
 * then writes that number into the label placed beside the inputs.
 */
#include "modules/events/frmKicker.h"

namespace veltmark {

frmKicker::frmKicker(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, EventsFace::kCaptioned),
      tally_(addLabel(QStringLiteral("0"), PanelStyle::twips(810, 30, 300, 210))) {}

void frmKicker::read(KickerInstance& kicker) {
    InputColumnPanel::read(kicker);
    count_ = kicker.Tally;
}

void frmKicker::showInstance() {
    InputColumnPanel::showInstance();
    tally_->setText(QString::number(count_));
}

}  // namespace veltmark
