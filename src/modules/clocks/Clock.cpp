/*
 * Each update either holds the gate at 0 or lets the NoteGate follow the inputs and step; Stays
 * keeps the previous Out, and only a changed value is sent.
 */
#include "modules/clocks/Clock.h"

namespace veltmark {

void ClockInstance::UpdateModule() {
    std::uint8_t gate = Out;
    if (input(kHold) != 0) {
        gate = 0;
        Gate.stop();
    } else {
        Gate.follow(timers(), input(kDuration), input(kPercentOn));
        switch (Gate.advance(timers())) {
        case NoteGate::Phase::Starts: gate = 127; break;
        case NoteGate::Phase::Stays: break;
        case NoteGate::Phase::Ends: gate = 0; break;
        }
    }
    sendOnChange(gate);
}

}  // namespace veltmark
