/*
 * Gates' panel lays out one row per entry of GatesInstance::kInputs. Each gate row gets a lamp and
 * its bit number. The output shows both as a number and as one lamp per gate bit.
 */
#include "modules/logic/frmGates.h"

#include "modules/logic/frmLogicFrame.h"

namespace veltmark {

namespace {

// Places in twips: the buttons fill the left of each row, lamp and bit number follow.
constexpr int kButtonLeft = 30;
constexpr int kButtonWidth = 900;
constexpr int kLampLeft = 975;
constexpr int kLampSize = 150;
constexpr int kBitLeft = 1155;
// The gate rows plus the clock's row, so rowTop(kRows) is the bottom edge of the last row.
constexpr int kRows = GatesInstance::kGates + 1;

constexpr int rowTop(int row) { return kLogicFace.rowTop(row); }

}  // namespace

frmGates::frmGates(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(kLogicFace.width, rowTop(kRows));
    // Buttons in the order of the instance's inputs: the gates, then the clock.
    for (const InputDecl& in : GatesInstance::kInputs) {
        // An input whose index is below kGates is a gate. Any other input is the clock, which gets
        // a locked button and no lamp or label.
        const bool gate = in.index < GatesInstance::kGates;
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                 twips(kButtonLeft, rowTop(in.row), kButtonWidth, kLogicFace.rowPitch),
                 gate ? InputLock::Open : InputLock::Locked);
        if (!gate) continue;
        auto* lamp = new RoundLamp(this);
        // Centres the lamp vertically: it sits (rowPitch − 150) / 2 twips below its row's top.
        lamp->setGeometry(twips(kLampLeft, rowTop(in.row) + (kLogicFace.rowPitch - kLampSize) / 2, kLampSize, kLampSize));
        lamps_[in.index] = lamp;
        addLabel(QString::number(in.index), twips(kBitLeft, rowTop(in.row) + kLogicFace.captionDrop, 120, kLogicFace.captionHeight),
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
    out_->setGeometry(kLogicFace.outPlace);
}

void frmGates::read(GatesInstance& gates) { outValue_ = gates.Out; }

void frmGates::showInstance() {
    out_->setValue(outValue_);
    // Lamp k shows bit k of the output. For example, an output of 5 lights lamps 0 and 2.
    for (int k = 0; k < GatesInstance::kGates; ++k) lamps_[k]->setLit((outValue_ >> k) & 1);
}

}  // namespace veltmark
