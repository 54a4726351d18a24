// Arpeg: the Arpeggio clock type.
#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using ArpegRecord = ClockInputsRecord<4>;

// A burst of numbered steps per clock edge: a rise of Clock loads Steps, and on each following firing of
// the Note divider the steps still to go are put out (Steps, Steps - 1, ..., 1), each for the share of the
// period that % On gives, with 0 between them and after the last.
class ArpegInstance final : public ClockFrame<ArpegRecord> {
public:
    using ClockFrame::ClockFrame;

    static constexpr int kNote = 0;
    static constexpr int kPercentOn = 1;
    static constexpr int kSteps = 2;
    static constexpr int kClock = 3;

    NoteGate Gate;               // the on-time of each step and its countdown; the step put out is Out
    std::int16_t StepsToGo = 0;  // the next step number; 0 when the run is over
    // A new instance waits for its clock to be 0 once, so a clock that is up from the start never starts a run.
    ClockEdge Clock{.High = true};

    // Every input on " Off (0)".
    void Form_Load() override;
    void UpdateModule() override;

    // The "Note" label is marked while the Note input is above the codes.
    DurationMode durationMode() const { return Gate.mode(); }
};

using Arpeg = ModuleType<ArpegInstance>;

}  // namespace veltmark
