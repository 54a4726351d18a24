// Arpeg: the Arpeggio clock type.
#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using ArpegRecord = InputsRecord<4>;

// A burst of numbered steps per clock edge: a rise of Clock loads Steps, and on each following firing of
// the Note divider the steps still to go are put out (Steps, Steps - 1, ..., 1), each for the share of the
// period that % On gives, with 0 between them and after the last.
class ArpegInstance final : public InputFrame<ArpegRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kNote, kPercentOn, kSteps, kClock };
    static constexpr InputDecl kInputs[] = {
        {kNote, "Note", " Note", "Arp Note Duration: 0=1/8th, 1=1/4th,2-96=ticks", 0},
        {kPercentOn, "% On", " % On", "Gate-On time", 1},
        {kSteps, "Stps", " Steps", "Number of arpeggios per clock", 2},
        {kClock, "Clk", " Clock", "Gate edge starts arpeggios", 3},
    };

    NoteGate Gate;               // the on-time of each step and its countdown; the step put out is Out
    std::int16_t StepsToGo = 0;  // the next step number; 0 when the run is over
    // A new instance waits for its clock to be 0 once, so a clock that is up from the start never starts a run.
    ClockEdge Clock = ClockEdge::unarmed();

    void UpdateModule() override;

    // The "Note" label is marked while the Note input is above the codes.
    DurationMode durationMode() const { return Gate.mode(); }
    CaptionMark captionMark(int input) const { return input == kNote ? durationMark(durationMode()) : CaptionMark{}; }
};

using Arpeg = ModuleType<ArpegInstance>;

}  // namespace veltmark
