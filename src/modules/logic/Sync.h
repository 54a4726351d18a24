#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// Holds a rising In until Sync lets it out as a one-update pulse.
class SyncInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kIn, kSync };
    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {kIn, "In", " Input", "Gate to be synchronized", 0},
        {kSync, "Sync", " Sync", "Gate to be synchronized with", 1},
    };

    logic::SyncLatch Latch;

    void UpdateModule() override { sendOnChange(logic::gate(Latch.pulses(input(kIn), input(kSync)))); }
};

using Sync = ModuleType<SyncInstance>;

}  // namespace veltmark
