#pragma once
#include <array>

#include "modules/InputFrame.h"
#include "modules/random/MultiRandValues.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {

// Multi Rand: on each clock edge deals every value 0..Range once, in random order, each plus Offset and
// at most 127, into its column of MultiRandValues; its output is the first value dealt. Range 0 tosses a
// coin instead: 0 or 1, or 0 or Offset, and leaves the table. Every draw is a range draw.
class URandInstance final : public InputFrame<InputsRecord<3>> {
public:
    URandInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), draws_(engine.state<RandomDraws>()),
          values_(engine.state<MultiRandValues>()) {}

    using FamilyState = MultiRandValues;

    enum Input { kClock, kRange, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock: generates a new unique random set", 0},
        {kRange, "Range", " Range", "0 based range of unique numbers", 1},
        {kOffset, "Ofst", " Offset", "Offset added to output", 2},
    };

    ClockEdge Clock = ClockEdge::unarmed();

    void UpdateModule() override;

private:
    // A value of 0..range not dealt yet in this deal, drawn until one is met.
    int DrawUnused(int range);

    RandomDraws& draws_;
    MultiRandValues& values_;
    std::array<std::uint8_t, MultiRandValues::kRows> dealt_{};  // entry i: i until value i is dealt, then 255
};

using URand = ModuleType<URandInstance>;

}  // namespace veltmark
