#pragma once
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

using ClockRecord = ClockInputsRecord<3>;

// A gate on a divider: 127 from every firing of the divider that the Duration input names, for the share
// of its period that % On gives, then 0 until the next firing. Hold keeps it at 0.
class ClockInstance final : public ClockFrame<ClockRecord> {
public:
    using ClockFrame::ClockFrame;

    static constexpr int kDuration = 0;
    static constexpr int kPercentOn = 1;
    static constexpr int kHold = 2;

    NoteGate Gate;  // the on-time and its countdown; the gate itself, 127 or 0, is Out

    // Duration and Hold on " Off (0)", % On on " mid (64)".
    void Form_Load() override;
    void UpdateModule() override;

    // The "Dur" label is marked while the Duration input is above the codes.
    DurationMode durationMode() const { return Gate.mode(); }
};

using Clock = ModuleType<ClockInstance>;

}  // namespace veltmark
