/*
 * Builds the Stepper's panel on the shared clock face, with five inputs in the instance's order
 * and a display box for the count. read() copies the count and the duration mode. showInstance()
 * writes the count to the box and marks the Duration caption as plain, Turbo or Hold.
 */
#include "modules/clocks/frmStepper.h"

#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

// In the order of the instance's inputs; the face shows Limit second.
constexpr ClockInput kInputs[] = {
    {"Dur", " Duration", "Duration: 0=1/8th, 1=1/4th, 2-96=ticks; 97-109=same as Note; 126/127=turbo", 0},
    {"Rev", " Reverse", "NZ causes descending count", 2},
    {"Rset", " Reset", "NZ sets to 0 and holds", 3},
    {"Hold", " Hold", "NZ holds without resetting count", 4},
    {"Limit", " Limit", "Limit of count", 1},
};

}  // namespace

frmStepper::frmStepper(Desktop& desktop, TypeId type, int index)
    : ClockPanel(desktop, type, index, kInputs), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    out_->setGeometry(ClockLayout::kOutPlace);
}

void frmStepper::read(StepperInstance& stepper) {
    // The mode comes straight from the instance's Mode field.
    count_ = stepper.Count;
    mode_ = stepper.Mode;
}

void frmStepper::showInstance() {
    out_->setValue(count_);
    // The first entry's caption is the plain text restored when the mode is Code. Turbo and Hold
    // replace it and show in yellow.
    showDurationMode(*caption(StepperInstance::kDuration), mode_, QString::fromLatin1(kInputs[0].caption));
}

}  // namespace veltmark
