/*
 * Flip's panel adds a feedback check box beside the input column. read copies the instance's
 * FeedBack flag, showInstance ticks the box to match it, and a click sets the flag on the
 * instance.
 */
#include "modules/logic/frmFlip.h"

namespace veltmark {

namespace {

// The buttons leave room on the right for the feedback box.
constexpr InputFace kFlipFace = [] {
    // Copies the shared face and narrows only the buttons: 390 + 690 = 1080 twips, so they end
    // before the box at 1125.
    InputFace face = kLogicFace;
    face.buttonWidth = 690;
    return face;
}();
constexpr int kBoxLeft = 1125;

}  // namespace

frmFlip::frmFlip(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kFlipFace) {
    using PanelStyle::twips;
    feedBack_ = addSettingBox(this, QString(), QStringLiteral("FeedBack: Checked feeds output to Reset, output flips 0-127-0..."),
                              twips(kBoxLeft, kFlipFace.rowTop(0), 195, kFlipFace.rowPitch));
    addLabel(QStringLiteral("FB"), twips(kBoxLeft - 30, kFlipFace.rowTop(1) + kFlipFace.captionDrop, 195, kFlipFace.captionHeight),
             Qt::AlignCenter);
    // The click goes straight to the instance. Later refreshes keep the box in step through
    // showSetting, which raises no click.
    connect(feedBack_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](FlipInstance& flip) { flip.setFeedBack(on); });
    });
}

void frmFlip::read(FlipInstance& flip) {
    InputColumnPanel::read(flip);
    shownFeedBack_ = logic::ticked(flip.FeedBack);
}

void frmFlip::showInstance() {
    InputColumnPanel::showInstance();
    showSetting(*feedBack_, shownFeedBack_);
}

}  // namespace veltmark
