/*
 * Builds the Counter's panel on the shared clock face, with five inputs and a display box for the
 * count. read() copies the count, and showInstance() writes that copy to the box, so the face
 * shows the last value read.
 */
#include "modules/clocks/frmCounter.h"

#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

// In the order of the instance's inputs; the face shows Limit second.
constexpr ClockInput kInputs[] = {
    {"Clk", " Clock", "Gate edge steps output", 0},
    {"Rev", " Reverse", "NZ causes descending count", 2},
    {"Rset", " Reset", "NZ sets to 0 and holds", 3},
    {"Hold", " Hold", "NZ holds without resetting count", 4},
    {"Limit", " Limit", "Limit of count", 1},
};

}  // namespace

frmCounter::frmCounter(Desktop& desktop, TypeId type, int index)
    : ClockPanel(desktop, type, index, kInputs), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    // The count box sits in the clock face's shared output place at the top right.
    out_->setGeometry(ClockLayout::kOutPlace);
}

// Only the count is copied, because the face shows no duration mode.
void frmCounter::read(CounterInstance& counter) { count_ = counter.Count; }

void frmCounter::showInstance() { out_->setValue(count_); }

}  // namespace veltmark
