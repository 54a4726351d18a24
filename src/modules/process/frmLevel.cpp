/*
 * Builds the level panel: the input column, then a level knob and an offset knob with their
 * labels. Turning a knob calls turnLevel or turnOffset on the instance and refreshes at once.
 * read() copies the percent and the offset's knob position, and showInstance() sets the knobs from
 * them.
 */
#include "modules/process/frmLevel.h"

namespace veltmark {

namespace {
// Panel height in twips, leaving room for the knobs below the input column.
constexpr int kHeight = 1050;
}  // namespace

frmLevel::frmLevel(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, kProcessFace) {
    using PanelStyle::twips;
    setPanelSize(kProcessFace.width, kHeight);
    level_ = new Knob(this);
    level_->move(twips(375, 570, 345, 345).topLeft());
    level_->setToolTip(QStringLiteral("% of input to be sent to output"));
    level_->setPresets({.shift = LevelInstance::kFullLevel, .alt = LevelInstance::kHalfLevel, .ctrl = 0});
    offset_ = new Knob(this);
    offset_->move(twips(915, 570, 345, 345).topLeft());
    offset_->setToolTip(QStringLiteral("amount to add  to adjusted input"));
    // These are knob positions: 127 is offset 63, 64 is offset 0 and 0 is offset -64.
    offset_->setPresets({.shift = LevelInstance::kOffsetKnobTop, .alt = LevelInstance::kOffsetZero, .ctrl = 0});
    addLabel(QStringLiteral("Level"), twips(405, 900, 450, 165), Qt::AlignLeft | Qt::AlignVCenter);
    addLabel(QStringLiteral("Offset"), twips(900, 900, 450, 165), Qt::AlignLeft | Qt::AlignVCenter);
    // Until the first read these are the defaults, 100 and 64.
    level_->setValue(shownLevel_);
    offset_->setValue(shownOffset_);
    connect(level_, &Knob::valueChanged, this, [this](int value) {
        withModule([&](LevelInstance& level) { level.turnLevel(value); });
        refresh();
    });
    connect(offset_, &Knob::valueChanged, this, [this](int value) {
        withModule([&](LevelInstance& level) { level.turnOffset(value); });
        refresh();
    });
}

void frmLevel::read(LevelInstance& level) {
    InputColumnPanel::read(level);
    shownLevel_ = level.Percent;
    // The stored offset converted back to the knob's 0..127.
    shownOffset_ = level.offsetKnob();
}

void frmLevel::showInstance() {
    InputColumnPanel::showInstance();
    level_->setValue(shownLevel_);
    offset_->setValue(shownOffset_);
}

}  // namespace veltmark
