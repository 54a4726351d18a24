#include "modules/clocks/frmBallCtrl.h"

#include <QComboBox>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {
namespace {

// Twips: the name row with the lamp, then the list with the hit's box, then one row per speed input.
constexpr int kWidthTwips = kClockFace.width;
constexpr int kHeightTwips = kClockFace.rowTop(3);
constexpr QRect kListPlace = PanelStyle::twips(30, kClockFace.rowTop(0), 600, kClockFace.rowPitch);
constexpr QRect kHitPlace = PanelStyle::twips(1080, kClockFace.rowTop(0) + 30, 330, 225);
// The speed inputs have no captions: their buttons take the whole row.
constexpr int kInputLeft = 30;
constexpr int kInputWidth = 1380;

}  // namespace

frmBallCtrl::frmBallCtrl(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), list_(new QComboBox(this)), lamp_(new RoundLamp(this)),
      hit_(new ValueBox(this, ValueBox::Mode::Display)) {
    setPanelSize(kWidthTwips, kHeightTwips);
    for (const InputDecl& in : BallCtrlInstance::kInputs)
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                 PanelStyle::twips(kInputLeft, kClockFace.rowTop(in.row), kInputWidth, kClockFace.rowPitch));

    list_->setGeometry(kListPlace);
    list_->setToolTip(QStringLiteral("Ball Module to Control"));
    list_->setFocusPolicy(Qt::NoFocus);
    // Only the user's choice drives: the list is refilled and reselected from the instance without a word.
    connect(list_, &QComboBox::activated, this, [this](int chosen) {
        withModule([&](BallCtrlInstance& ctrl) { ctrl.chooseBall(chosen); });
        refresh();
    });
    lamp_->setGeometry(kClockFace.lampPlace);
    hit_->setGeometry(kHitPlace);
}

void frmBallCtrl::read(BallCtrlInstance& ctrl) {
    choices_ = ctrl.ballChoices();
    chosen_ = ctrl.Chosen;
    shownHit_ = ctrl.ShownHit;
    hitSeen_ = ctrl.BallOut != 0;
}

void frmBallCtrl::showInstance() {
    if (list_->count() != choices_) {
        list_->clear();
        for (int k = 1; k <= choices_; ++k) list_->addItem(QString::number(k));
    }
    // A stored choice past the Ball slots (a file saved without its Balls) shows as no choice.
    list_->setCurrentIndex(chosen_ < choices_ ? chosen_ : -1);
    lamp_->setLit(hitSeen_);
    hit_->setValue(shownHit_);
}

}  // namespace veltmark
