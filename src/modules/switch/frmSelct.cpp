/*
 * Builds Select's panel on the shared input-column layout and adds the gate check box left of the
 * output. A click on the box sets the instance's gate. read() and showInstance() extend the base
 * panel's versions to copy and show the gate state.
 */
#include "modules/switch/frmSelct.h"

#include "modules/logic/frmLogicFrame.h"

namespace veltmark {

namespace {

inline constexpr InputFace kSelectFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 345,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

}  // namespace

frmSelct::frmSelct(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kSelectFace) {
    gate_ = addSettingBox(this, QString(), QStringLiteral("Click in to gate (make 0) unselected output(s)"),
                          PanelStyle::twips(810, 30, 120, 210));
    connect(gate_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](SelectInstance& select) { select.setGated(on); });
    });
}

void frmSelct::read(SelectInstance& select) {
    InputColumnPanel::read(select);
    // gated() is true only for a stored 1, so any other byte shows unticked.
    shownGate_ = select.gated();
}

void frmSelct::showInstance() {
    InputColumnPanel::showInstance();
    showSetting(*gate_, shownGate_);
}

}  // namespace veltmark
