/*
 * Builds the Clock's panel on the shared clock face, with three inputs and a gate lamp. read()
 * copies whether the gate is on and the duration mode, and showInstance() lights the lamp and
 * marks the Duration caption.
 */
#include "modules/clocks/frmClock.h"

namespace veltmark {
namespace {

// The caption of the first entry is the plain Duration text that showDurationMode restores.
constexpr ClockInput kInputs[] = {
    {"Dur", " Note", "Duration: 0=1/8th, 1=1/4th,2-96=ticks", 0},
    {"% On", " % On", "Gate-On time", 1},
    {"Hold", " Hold", "NZ causes Hold", 2},
};

}  // namespace

frmClock::frmClock(Desktop& desktop, TypeId type, int index)
    : ClockPanel(desktop, type, index, kInputs), lamp_(new GateLamp(this)) {
    lamp_->setGeometry(ClockLayout::kLampPlace);
}

void frmClock::read(ClockInstance& clock) {
    gate_ = clock.Out != 0;
    mode_ = clock.durationMode();
}

void frmClock::showInstance() {
    lamp_->setLit(gate_);
    showDurationMode(*caption(ClockInstance::kDuration), mode_, QString::fromLatin1(kInputs[0].caption));
}

}  // namespace veltmark
