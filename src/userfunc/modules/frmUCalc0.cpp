/*
 * Builds the ULR panel: a slot chooser, an output box and a row of lamps drawn by a LampGrid
 * lowered beneath the other controls. read copies the instance's slot, output, lamp count, lit
 * bits and slot description into fields, and showInstance draws from those copies. The panel width
 * and the lamp layout are rebuilt only when the lamp count differs from the last one laid out;
 * laidOut_ starts at -1, so the first show always lays out. The lit bits are pushed on every show.
 */
#include "userfunc/modules/frmUCalc0.h"

#include "userfunc/modules/frmLampPanel.h"

namespace veltmark::userfunc {

namespace {
constexpr int kHeight = 600;
constexpr int kNarrow = 1320;  // twips: the panel with up to three lamps
}  // namespace

frmUCalc0::frmUCalc0(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    grid_ = new LampGrid(this);
    grid_->lower();  // under the other controls, so their repaints leave the lamps alone
    cbFn_ = makeSlotChooser(this, QRect(3, 16, 38, 19), [this](int slot) {
        withModule([&](ULRInstance& inst) { inst.chooseSlot(slot); });
        refresh();
    });
    bxOut1_ = makeOutputBox(this, QRect(63, 2, 22, 15));
    setPanelSize(kNarrow, kHeight);
}

// One to three lamps keep the narrow panel. From four on, each lamp adds 180 twips: 4 gives
// 3*180+840 = 1380, and 32 gives 31*180+840 = 6420.
int frmUCalc0::widthFor(int n) { return n >= 4 ? (n - 1) * 180 + 840 : kNarrow; }

std::vector<LampGrid::Lamp> frmUCalc0::lampsFor(int n) {
    std::vector<LampGrid::Lamp> lamps;
    for (int i = 0; i < n; ++i) {
        // Four or more lamps become 11 x 9 rectangles at a 12-pixel pitch from x 42. Fewer become
        // 10 x 10 round lamps: one at x 70, two at 60 and 72, three at 50, 62 and 74.
        if (n >= 4)
            lamps.push_back({QRect(12 * i + 42, 20, 11, 9), false});
        else
            lamps.push_back({QRect(n == 1 ? 70 : 12 * i + (n == 2 ? 60 : 50), 23, 10, 10), true});
    }
    return lamps;
}

void frmUCalc0::read(ULRInstance& inst) {
    slot_ = inst.StoredSlot;
    out_ = inst.LastOut;
    count_ = inst.lampCount();
    lit_ = inst.Lamps.Lit;
    slotTip_ = engine_.state<UserFunctions>().SlotDesc[inst.CurrentSlot];
}

void frmUCalc0::showInstance() {
    PanelOf::showInstance();
    showSlotAndOutput(*this, cbFn_, bxOut1_, slot_, out_, slotTip_);
    if (count_ != laidOut_) {
        laidOut_ = count_;
        std::vector<LampGrid::Number> numbers;
        // Numbers are drawn only under rectangle lamps, at y 29, directly beneath the lamp they
        // label.
        if (count_ >= 4)
            for (int i = 0; i < count_; ++i) numbers.push_back({QRect(12 * i + 42, 29, 11, 10), i});
        setPanelSize(widthFor(count_), kHeight);
        // The grid is resized to the panel's new rect so that the wider row still fits inside it.
        grid_->setGeometry(rect());
        grid_->setLamps(lampsFor(count_), std::move(numbers));
    }
    grid_->setBits(0, lit_);
}

}  // namespace veltmark::userfunc
