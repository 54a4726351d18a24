#pragma once
#include "modules/random/ChoiceFrame.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {

// Corruption: samples Value on each clock edge and, with a chance of Probability in 100, corrupts it:
// ticked, the sample becomes Offset; unticked, Offset is added, at most 127. The output is written when
// it changes.
class CoruptInstance final : public ChoiceFrame<ChoiceRecord<4, true>> {
public:
    CoruptInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : ChoiceFrame(engine, info, recs, index), draws_(engine.state<RandomDraws>()) {}

    using FamilyState = RandomDraws;

    enum Input { kClock, kValue, kProbability, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition calculates new output", 0},
        {kValue, "Value", " Value", "Value to be corrupted", 1},
        {kProbability, "Prob", " Probability", "Probability (0 - 100) that input will be corrupted", 2},
        {kOffset, "", " Offset", "Corruption amount added/substituted", 3},
    };

    ClockEdge Clock = ClockEdge::unarmed();
    std::uint8_t Current = 0;  // the last sample, corrupted or not

    void UpdateModule() override;

private:
    RandomDraws& draws_;
};

using Corupt = ModuleType<CoruptInstance>;

}  // namespace veltmark
