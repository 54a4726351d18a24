#include "modules/events/Delay.h"

namespace veltmark {

void DelayInstance::Form_Load() {
    line_ = &engine_.state<DelayLines>().Lines[mID & 127];
    line_->Value.fill(0);
}

void DelayInstance::UpdateModule() {
    // A 32nd-note step is a state of the tick, not an edge: every update of that tick steps.
    if (turbo() || fires(3)) line_->WriteIndex = (line_->WriteIndex + 127) & 127;
    line_->Value[line_->WriteIndex] = input(kValue);
    sendOnChange(line_->at(input(kTime)));
}

}  // namespace veltmark
