#pragma once
#include "modules/InputFrame.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {

// Random: on each clock edge an evenly drawn value between Upper and Lower, both included, in either
// order, from the program's generator. During the reset pulse an output below the range rises to its low
// end, also while the instance is off.
class RandInstance final : public InputFrame<InputsRecord<3>> {
public:
    RandInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), draws_(engine.state<RandomDraws>()) {}

    using FamilyState = RandomDraws;
    static constexpr bool kUpdatesWhileOff = true;

    enum Input { kClock, kUpper, kLower };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition generates a new random number.", 0},
        {kUpper, "High", " Upper", "upper limit of random number to be generated", 1, Source::On},
        {kLower, "Low", " Lower", "lower limit of random number to be generated", 2},
    };

    ClockEdge Clock = ClockEdge::unarmed();

    void UpdateModule() override;

private:
    RandomDraws& draws_;
};

using Rand = ModuleType<RandInstance>;

}  // namespace veltmark
