#pragma once
#include <array>
#include <cstdint>

#include "modules/logic/LogicFrame.h"

namespace veltmark {

struct GHoldRecord : InputsRecord<3> {
    std::array<std::uint8_t, kSnapshots> Turbo{};

    template <class IO>
    void visit(IO& io) {
        InputsRecord<3>::visit(io);
        io.u8s(Turbo);
    }
};

// A rising Input starts a cycle: Delay steps at 0, then Hold steps at 127, both sampled at the edge. A
// step is an update in Turbo, else a 32nd note.
class GHoldInstance final : public InputFrame<GHoldRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kTrigger, kDelay, kHold };
    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {kTrigger, "", " Input", "NZ initiates Delay/Hold cycle", 0},
        {kDelay, "Delay", " Delay", "Time to hold before output goes to 127", 1},
        {kHold, "Hold", " GHold", "Time output is held to 127", 2},
    };

    std::uint8_t Turbo = 0;  // the box as the record stores it; it reaches the record at the next store
    ClockEdge Trigger = ClockEdge::unarmed();
    logic::HoldCycle Cycle;

    void PatchChange() override;
    void PatchStore() override;
    void UpdateModule() override;
    void setTurbo(bool on);
};

using GHold = ModuleType<GHoldInstance>;

}  // namespace veltmark
