/*
 * Builds the panel shared by Bar and VBar: a slider placed from a per-orientation layout table, a
 * name label with the instance number, and a right-click label dialog. Slider moves go to the
 * instance's setPosition. readValue copies position, limit, colour and tip from the instance, and
 * showValue puts them on the slider without echoing a change back.
 */
#include "modules/values/frmBar.h"

#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <cstdio>

#include "gui/PanelStyle.h"
#include "modules/values/frmLabelParts.h"
#include "modules/values/frmValLabel.h"

namespace veltmark {
namespace {

// Places in twips, by orientation: the client area, the name label and the slider.
struct BarLayout {
    QSize client;
    QRect name;
    QRect slider;
    const char* caption;  // of the label dialog, before the instance number
};
constexpr BarLayout kHorizontal{{2145, 210}, PanelStyle::twips(30, 30, 180, 165), PanelStyle::twips(225, 0, 1905, 195), " Bar-"};
constexpr BarLayout kVertical{{330, 2250}, PanelStyle::twips(0, 0, 300, 165), PanelStyle::twips(0, 165, 315, 2070), " VBar-"};

// Any type other than VBar gets the horizontal layout.
const BarLayout& layoutOf(TypeId type) { return type == TypeId::VBar ? kVertical : kHorizontal; }

}  // namespace

frmBar::frmBar(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index),
      sVal_(new QSlider(type == TypeId::VBar ? Qt::Vertical : Qt::Horizontal, this)) {
    const BarLayout& layout = layoutOf(type);
    setPanelSize(layout.client.width(), layout.client.height());
    nameLabel()->setGeometry(layout.name);
    sVal_->setGeometry(layout.slider);
    // The range starts at the largest limit; showValue narrows the maximum to the instance's own
    // limit.
    sVal_->setRange(0, values::kMaxLimit);
    sVal_->setFocusPolicy(Qt::NoFocus);
    connect(sVal_, &QSlider::valueChanged, this, [this](int position) {
        withModule([&](BarInstance& bar) { bar.setPosition(position); });
    });
    // Only a right click opens the dialog; other buttons reach the slider as usual.
    new OtherButtonPress(sVal_, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton) openLabelDialog();
    });
}

std::string frmBar::panelName(const ModuleRecordHead&) const {
    char number[16];
    // Two digits at least: index 0 shows as 01, index 11 as 12.
    std::snprintf(number, sizeof number, "%02d", index_ + 1);
    return number;
}

void frmBar::readValue(BarInstance& bar) {
    position_ = bar.Position;
    limit_ = bar.Limit;
    color_ = bar.Color;
    tip_ = QString::fromStdString(bar.Tip);
}

void frmBar::showValue() {
    // Blocks valueChanged so that setting the maximum and value here is not sent back to the
    // instance as a user move.
    const QSignalBlocker quiet(sVal_);
    sVal_->setMaximum(limit_);
    sVal_->setValue(position_);
    sVal_->setToolTip(tip_);
    const QColor bar = shownColour(color_);
    // The palette is left alone when the highlight already has the colour.
    if (sVal_->palette().color(QPalette::Highlight) == bar) return;
    QPalette p = sVal_->palette();
    p.setColor(QPalette::Highlight, bar);
    sVal_->setPalette(p);
}

void frmBar::openLabelDialog() {
    frmValLabel::Args args;
    args.Caption = QString::fromLatin1(layoutOf(type_).caption) + QString::number(index_ + 1);
    // When withModule finds no instance, no dialog opens.
    if (!withModule([&](BarInstance& bar) { args.Label = bar.label(); })) return;
    args.ShowColor = true;
    args.OfferDelete = true;
    // The dialog runs modally and the panel may be destroyed meanwhile, so this guarded pointer is
    // checked before `this` is used again.
    QPointer<frmBar> self(this);
    const frmValLabel::Result result = frmValLabel::ask(args, dialogCorner(), window());
    if (!self) return;
    afterDialog(result.Delete, [&](BarInstance& bar) { bar.applyLabel(result.Label); });
}

}  // namespace veltmark
