/*
 * Builds the Free Run's panel on the shared clock face, with four inputs and a gate lamp. read()
 * copies whether the output is non-zero, and showInstance() lights the lamp from that copy.
 */
#include "modules/clocks/frmFree.h"

namespace veltmark {
namespace {

constexpr ClockInput kInputs[] = {
    {"Mult", " Multiplier", "Duration multiplier", 0},
    {"% On", " % On", "Gate-On time", 1},
    {"Hold", " Hold", "NZ causes Hold", 2},
    {"Dur", " Duration", "Duration in ticks", 3},
};

}  // namespace

frmFree::frmFree(Desktop& desktop, TypeId type, int index)
    : ClockPanel(desktop, type, index, kInputs), lamp_(new GateLamp(this)) {
    lamp_->setGeometry(ClockLayout::kLampPlace);
}

// Any non-zero output counts as gate on.
void frmFree::read(FreeInstance& free) { gate_ = free.Out != 0; }

void frmFree::showInstance() { lamp_->setLit(gate_); }

}  // namespace veltmark
