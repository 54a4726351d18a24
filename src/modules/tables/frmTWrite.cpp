#include "modules/tables/frmTWrite.h"

namespace veltmark {
namespace {

// The table face with the input captions on the left and a column for the step and value boxes.
constexpr InputFace kTWriteFace{
    .width = 1710,
    .captionLeft = 0,
    .captionWidth = 385,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(1365, 15, 330, 225),
    .lampPlace = {},
};
constexpr int kBoxLeft = 1335;
constexpr int kBoxWidth = 330;

}  // namespace

frmTWrite::frmTWrite(Desktop& desktop, TypeId type, int index) : frmTablePanel(desktop, type, index, kTWriteFace) {
    auto box = [this](const InputDecl& in) {
        auto* b = new ValueBox(this, ValueBox::Mode::Display);
        b->setGeometry(PanelStyle::twips(kBoxLeft, kTWriteFace.rowTop(in.row) + 15, kBoxWidth, 225));
        return b;
    };
    bxStep_ = box(TWriteInstance::kInputs[TWriteInstance::kStep]);
    bxInput_ = box(TWriteInstance::kInputs[TWriteInstance::kValue]);
}

void frmTWrite::read(TWriteInstance& inst) {
    frmTablePanel::read(inst);
    step_ = inst.Step;
    value_ = inst.Value;
}

void frmTWrite::showInstance() {
    frmTablePanel::showInstance();
    bxStep_->setValue(step_);
    bxInput_->setValue(value_);
}

}  // namespace veltmark
