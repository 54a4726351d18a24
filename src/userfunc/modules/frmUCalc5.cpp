/*
 * Builds the UFX panel at a fixed 86 x 125 pixels: inputs down the left taken from
 * UFXInstance::kInputs, the formula input at the foot, an output box, and a lamp column drawn by a
 * LampGrid. read copies the instance's slot, output, lamp count, lit bits and input tips.
 * showInstance rebuilds the column only when the lamp count differs from the last layout, sets the
 * lit bits on every show, and refreshes the tooltips of the first five inputs.
 */
#include "userfunc/modules/frmUCalc5.h"

#include "userfunc/modules/frmLampPanel.h"

namespace veltmark::userfunc {

namespace {

// The lamp column by count: shape, size, left and the pitch down from top 21 (23 for circles).
struct ColumnForm {
    int upTo;
    bool round;
    int width, height, left, top, pitch;
};
// lampsFor scans these in order and uses the first form whose upTo is at least n. For n = 10 it
// skips 5 and 9 and takes the 12 form: 14 x 6 rectangles at x 65 with tops 21, 28, 35 and so on. A
// count above 16 matches no form and gives no lamps.
constexpr ColumnForm kForms[] = {
    {5, true, 10, 10, 67, 23, 17},
    {9, false, 14, 7, 65, 21, 9},
    {12, false, 14, 6, 65, 21, 7},
    {16, false, 14, 6, 65, 21, 5},
};

}  // namespace

frmUCalc5::frmUCalc5(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    grid_ = new LampGrid(this);
    grid_->setGeometry(0, 0, 86, 125);
    grid_->lower();  // under the other controls, so their repaints leave the lamps alone
    for (const InputDecl& in : UFXInstance::kInputs) {
        // The formula input sits at the foot beside the Fn# label. The others step down 18 pixels
        // from y 17, so index 0 is at 17 and index 1 is at 35.
        const QRect place = in.index == UFXInstance::kFormula ? QRect(25, 107, 60, 18) : QRect(1, 17 + 18 * in.index, 60, 18);
        inputs_[in.index] = addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), place);
    }
    addLabel(QStringLiteral("Fn#"), QRect(6, 110, 18, 12), Qt::AlignLeft | Qt::AlignVCenter);
    bxOut1_ = makeOutputBox(this, QRect(63, 1, 22, 15));
    // The same 86 x 125 pixels as the grid, multiplied by 15 to give twips.
    setPanelSize(86 * 15, 125 * 15);
}

std::vector<LampGrid::Lamp> frmUCalc5::lampsFor(int n) {
    n = std::clamp(n, 0, UFXInstance::kMaxLamps);
    std::vector<LampGrid::Lamp> lamps;
    for (const ColumnForm& f : kForms) {
        if (n > f.upTo) continue;
        for (int i = 0; i < n; ++i) lamps.push_back({QRect(f.left, f.pitch * i + f.top, f.width, f.height), f.round});
        break;
    }
    return lamps;
}

void frmUCalc5::read(UFXInstance& inst) {
    slot_ = inst.CurrentSlot;
    out_ = inst.LastOut;
    count_ = inst.lampCount();
    lit_ = inst.Lamps.Lit;
    tips_ = inst.Tips;
    // A negative slot gives an empty tip and never indexes SlotDesc.
    slotTip_ = slot_ < 0 ? std::string() : engine_.state<UserFunctions>().SlotDesc[static_cast<std::size_t>(slot_)];
}

void frmUCalc5::showInstance() {
    PanelOf::showInstance();
    // This panel has no slot chooser, so nullptr and slot 0 are passed and only the output and tip
    // are shown.
    showSlotAndOutput(*this, nullptr, bxOut1_, 0, out_, slotTip_);
    if (count_ != laidOut_) {
        laidOut_ = count_;
        grid_->setLamps(lampsFor(count_));
    }
    grid_->setBits(0, lit_);
    for (int k = 0; k < 5; ++k) {
        // An empty instance tip falls back to the declared one. The tooltip is written only when
        // it differs from the current one.
        const QString tip = tips_[k].empty() ? QString::fromLatin1(UFXInstance::kInputs[k].tip)
                                             : QString::fromStdString(tips_[k]);
        if (inputs_[k]->toolTip() != tip) inputs_[k]->setToolTip(tip);
    }
}

}  // namespace veltmark::userfunc
