/*
 * Builds and refreshes Latest's panel: three input rows, each with a box showing what that input
 * last passed on, and the output box top right. read() copies the output, the latest input and the
 * passed values. showInstance() then writes every box and moves the highlight, which lives in the
 * box palette that highlighted() reads back.
 */
#include "modules/switch/frmLatest.h"

#include "gui/PanelStyle.h"

namespace veltmark {

namespace {

// Places in twips.
constexpr int kWidth = 1290;
constexpr int kHeight = 1065;
constexpr int kFirstRow = 255;
constexpr int kRowPitch = 270;
constexpr int kButtonLeft = 15;
constexpr int kButtonWidth = 900;
// Indexed by input, and not exactly one row pitch apart.
constexpr std::array<int, 3> kBoxTops = {278, 540, 795};
const QColor kGrey(128, 128, 128);

QPalette boxColours(bool latest) {
    return PanelStyle::palette(PanelStyle::kNameBack, latest ? PanelStyle::kValueText : kGrey);
}

}  // namespace

frmLatest::frmLatest(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(kWidth, kHeight);
    for (const InputDecl& in : LatestInstance::kInputs) {
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                 twips(kButtonLeft, kFirstRow + in.row * kRowPitch, kButtonWidth, kRowPitch));
        auto* box = new ValueBox(this, ValueBox::Mode::Display);
        box->setGeometry(twips(930, kBoxTops[in.index], 330, 225));
        // Input 0 starts highlighted, matching lit_ and the instance's LitIn, both 0 at first.
        box->setPalette(boxColours(in.index == 0));
        boxes_[in.index] = box;
    }
    out_->setGeometry(twips(945, 30, 330, 225));
}

bool frmLatest::highlighted(int input) const {
    return boxes_[input]->palette().color(QPalette::Text) == PanelStyle::kValueText;
}

void frmLatest::read(LatestInstance& latest) {
    outValue_ = latest.Out;
    latest_ = latest.LitIn;
    for (int k = 0; k < 3; ++k) passed_[k] = latest.Passed[k];
}

void frmLatest::showInstance() {
    out_->setValue(outValue_);
    for (int k = 0; k < 3; ++k) boxes_[k]->setValue(passed_[k]);
    // Values are rewritten every time; palettes change only when the latest input has moved.
    if (latest_ == lit_) return;
    boxes_[lit_]->setPalette(boxColours(false));
    boxes_[latest_]->setPalette(boxColours(true));
    lit_ = latest_;
}

}  // namespace veltmark
