#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using ClockRecord = InputsRecord<3>;

// A gate on a divider: 127 from every firing of the divider that the Duration input names, for the share
// of its period that % On gives, then 0 until the next firing. Hold keeps it at 0.
class ClockInstance final : public InputFrame<ClockRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kDuration, kPercentOn, kHold };
    static constexpr InputDecl kInputs[] = {
        {kDuration, "Dur", " Note", "Duration: 0=1/8th, 1=1/4th,2-96=ticks", 0},
        {kPercentOn, "% On", " % On", "Gate-On time", 1, Source::Mid},
        {kHold, "Hold", " Hold", "NZ causes Hold", 2},
    };
    static constexpr OutputShown kShows = OutputShown::Lamp;

    NoteGate Gate;  // the on-time and its countdown; the gate itself, 127 or 0, is Out

    void UpdateModule() override;

    // The "Dur" label is marked while the Duration input is above the codes.
    DurationMode durationMode() const { return Gate.mode(); }
    CaptionMark captionMark(int input) const {
        return input == kDuration ? durationMark(durationMode()) : CaptionMark{};
    }
};

using Clock = ModuleType<ClockInstance>;

}  // namespace veltmark
