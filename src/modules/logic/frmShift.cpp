/*
 * Shift's panel puts a Left box and a Rot box side by side under its two input rows. read copies
 * the instance's flags, showInstance ticks the boxes to match them, and each click sets its own
 * flag on the instance.
 */
#include "modules/logic/frmShift.h"

namespace veltmark {

namespace {
// The value and amount inputs fill rows 0 and 1, so the boxes take the next row.
constexpr int kBoxRow = 2;
}  // namespace

frmShift::frmShift(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kLogicFace) {
    using PanelStyle::twips;
    const int top = kLogicFace.rowTop(kBoxRow);
    // The panel ends at the bottom of the box row.
    setPanelSize(kLogicFace.width, kLogicFace.rowTop(kBoxRow + 1));
    // The two boxes split the 900-twip button column into two halves of 450.
    left_ = addSettingBox(this, QStringLiteral("Left"), QStringLiteral("Check for left shift; clear for righ shift"),
                          twips(kLogicFace.buttonLeft, top, 450, kLogicFace.rowPitch));
    rot_ = addSettingBox(this, QStringLiteral("Rot"), QStringLiteral("Check to rotate (wrap around); clear to shift"),
                         twips(kLogicFace.buttonLeft + 450, top, 450, kLogicFace.rowPitch));
    connect(left_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](ShiftInstance& shift) { shift.setLeft(on); });
    });
    connect(rot_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](ShiftInstance& shift) { shift.setRot(on); });
    });
}

void frmShift::read(ShiftInstance& shift) {
    InputColumnPanel::read(shift);
    shownLeft_ = logic::ticked(shift.LeftShift);
    shownRot_ = logic::ticked(shift.Rot);
}

void frmShift::showInstance() {
    InputColumnPanel::showInstance();
    showSetting(*left_, shownLeft_);
    showSetting(*rot_, shownRot_);
}

}  // namespace veltmark
