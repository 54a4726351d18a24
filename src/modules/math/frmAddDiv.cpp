/*
 * Builds AddDiv's panel on the operator-sign input column and adds a Sub check box: a click sets
 * the instance's subtract mode and refreshes, and read() copies that mode for showInstance() to
 * mirror in the box.
 */
#include "modules/math/frmAddDiv.h"

#include <QCheckBox>

namespace veltmark {

frmAddDiv::frmAddDiv(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, MathFace::kOperators), negate_(new QCheckBox(this)) {
    negate_->setGeometry(PanelStyle::twips(1065, 840, 165, 180));
    negate_->setToolTip(QStringLiteral("Check to subtract; uncheck to add"));
    addLabel(QStringLiteral("Sub"), PanelStyle::twips(1020, 1065, 240, 165));
    // clicked fires only on a user's click, so the setChecked in showInstance never writes the
    // mode back.
    connect(negate_, &QCheckBox::clicked, this, [this](bool checked) {
        withModule([&](AddDivInstance& addDiv) { addDiv.setSubtracts(checked); });
        refresh();
    });
}

void frmAddDiv::read(AddDivInstance& addDiv) {
    InputColumnPanel::read(addDiv);
    subtracts_ = addDiv.subtracts();
}

void frmAddDiv::showInstance() {
    InputColumnPanel::showInstance();
    // Only a differing state is set, so a refresh that changes nothing leaves the box alone.
    if (negate_->isChecked() != subtracts_) negate_->setChecked(subtracts_);
}

}  // namespace veltmark
