#pragma once
#include "modules/random/ChoiceFrame.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {

// Rpt Rand: on each clock edge 0..Scale plus Offset, at most 127. Ticked, the value comes from the range
// draw, which replays after every clock reset under a seed; unticked, from the program's generator.
class Rand3Instance final : public ChoiceFrame<ChoiceRecord<3, true>> {
public:
    Rand3Instance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : ChoiceFrame(engine, info, recs, index), draws_(engine.state<RandomDraws>()) {}

    using FamilyState = RandomDraws;

    enum Input { kClock, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition generates a new random number.", 0},
        {kScale, "Scale", " Scale", "Scale: maximum value that may be returned", 1, Source::On},
        {kOffset, "Ofst", " Offset", "Offset: added to result", 2},
    };

    ClockEdge Clock = ClockEdge::unarmed();

    void UpdateModule() override;

private:
    RandomDraws& draws_;
};

using Rand3 = ModuleType<Rand3Instance>;

}  // namespace veltmark
