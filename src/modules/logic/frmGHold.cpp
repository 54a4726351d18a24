/*
 * GHold's panel puts a Turbo check box in the Trigger input's caption place. Its caption reads
 * "Trb" while the box is ticked and "32n" otherwise, both when shown from the instance and right
 * after a click.
 */
#include "modules/logic/frmGHold.h"

namespace veltmark {

frmGHold::frmGHold(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kLogicFace) {
    turbo_ = addSettingBox(this, QStringLiteral("32n"), QStringLiteral("Click in for Turbo time steps, out for 32nd note"),
                           kLogicFace.captionPlace(GHoldInstance::kTrigger));
    // showTurbo also relabels the box here, so the caption changes at once and does not wait for
    // the next refresh.
    connect(turbo_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](GHoldInstance& hold) { hold.setTurbo(on); });
        showTurbo(on);
    });
}

void frmGHold::read(GHoldInstance& hold) {
    InputColumnPanel::read(hold);
    shownTurbo_ = logic::ticked(hold.Turbo);
}

void frmGHold::showInstance() {
    InputColumnPanel::showInstance();
    showTurbo(shownTurbo_);
}

void frmGHold::showTurbo(bool on) {
    showSetting(*turbo_, on);
    turbo_->setText(on ? QStringLiteral("Trb") : QStringLiteral("32n"));
}

}  // namespace veltmark
