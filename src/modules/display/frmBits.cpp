/*
 * Draws the Bits panel: the value as a number and as seven lamps, with bit 6 leftmost, labelled 6
 * down to 0. showInstance redraws only when the value differs from the one shown. lit() maps a bit
 * back to its lamp.
 */
#include "modules/display/frmBits.h"

#include <QLabel>

#include "gui/PanelStyle.h"
#include "gui/widgets/LedRow.h"

namespace veltmark {
namespace {

constexpr int kBits = 7;

// The row's lamp 0 is its leftmost, which shows bit 6.
std::uint32_t leftToRight(int value) {
    // For example, value 5 (bits 0 and 2) lights lamps 6 and 4, giving 64 + 16 = 80.
    std::uint32_t lamps = 0;
    for (int bit = 0; bit < kBits; ++bit)
        if (value & (1 << bit)) lamps |= 1u << (kBits - 1 - bit);
    return lamps;
}

}  // namespace

frmBits::frmBits(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      value_(addLabel(QStringLiteral("0"), PanelStyle::twips(960, 285, 315, 225))),
      lamps_(new LedRow(this, kBits, Qt::Horizontal, QSize(8, 8), 12)) {
    using PanelStyle::twips;
    setPanelSize(1290, 900);
    setStatusForm(StatusForm::DeleteQuestion);
    const InputDecl& in = BitsInstance::kInputs[0];
    addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(15, 255, 900, 270));
    // Indented 30 twips so the lamps line up over the digit labels below.
    lamps_->setGeometry(twips(15 + 30, 525, 1290 - 30, 210));
    lamps_->setToolTip(QStringLiteral("Binary display of input"));
    lamps_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Label i stands under lamp i and reads kBits - 1 - i, so the labels read 6 down to 0 from
    // left to right.
    for (int i = 0; i < kBits; ++i)
        addLabel(QString::number(kBits - 1 - i), twips(15 + 180 * i, 735, 180, 180), Qt::AlignCenter);
}

// Uses the same reversal as leftToRight, so bit 6 reads lamp 0.
bool frmBits::lit(int bit) const { return lamps_->bits() & (1u << (kBits - 1 - bit)); }

void frmBits::showInstance() {
    // An unchanged value returns early, with no lamp or label update.
    if (readValue_ == shown_) return;
    shown_ = readValue_;
    lamps_->setBits(leftToRight(shown_));
    value_->setText(QString::number(shown_));
}

}  // namespace veltmark
