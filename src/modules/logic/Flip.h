#pragma once
#include <array>
#include <cstdint>

#include "modules/logic/LogicFrame.h"

namespace veltmark {

struct FlipRecord : InputsRecord<2> {
    std::array<std::uint8_t, kSnapshots> FeedBack{};

    template <class IO>
    void visit(IO& io) {
        InputsRecord<2>::visit(io);
        io.u8s(FeedBack);
    }
};

// A set/reset flip-flop on rising edges; with feedback each Set edge toggles it.
class FlipInstance final : public InputFrame<FlipRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kSet, kReset };
    static constexpr OutputShown kShows = OutputShown::Lamp;
    static constexpr InputDecl kInputs[] = {
        {kSet, "S", " Set", "NZ Sets output to 127", 0},
        {kReset, "R", " Reset", "NZ Resets output to 0", 1},
    };

    std::uint8_t FeedBack = 0;  // the box as the record stores it; it reaches the record at the next store
    logic::FlipFlop Flop;

    void PatchChange() override;
    void PatchStore() override;
    void UpdateModule() override;
    void setFeedBack(bool on);
};

using Flip = ModuleType<FlipInstance>;

}  // namespace veltmark
