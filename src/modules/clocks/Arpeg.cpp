#include "modules/clocks/Arpeg.h"

namespace veltmark {

void ArpegInstance::UpdateModule() {
    // A new edge during a run starts it again with the full count.
    if (Clock.rises(input(kClock))) StepsToGo = input(kSteps);
    Gate.follow(timers(), input(kNote), input(kPercentOn));
    std::uint8_t out = Out;
    switch (Gate.advance(timers())) {
    case NoteGate::Phase::Starts:
        out = static_cast<std::uint8_t>(StepsToGo);
        if (StepsToGo > 0) --StepsToGo;
        break;
    case NoteGate::Phase::Stays: break;
    case NoteGate::Phase::Ends: out = 0; break;
    }
    sendOnChange(out);
}

}  // namespace veltmark
