#pragma once
#include <array>

#include "engine/TableStore.h"
#include "modules/InputFrame.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {

// Probability: on each clock edge, and once in the reset pulse, draws a value 0..127 whose chance is its
// weight in the table that the Table input names: entry i of the table weighs value i. A table of zeros
// gives 0. The fill editor draws the weights into the table while the clock runs.
class ProbInstance final : public InputFrame<InputsRecord<2>> {
public:
    ProbInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), draws_(engine.state<RandomDraws>()) {}

    using FamilyState = RandomDraws;

    enum Input { kClock, kTable };
    static constexpr InputDecl kInputs[] = {
        {kClock, "", " Clock", "Clock: 0 to NZ generates new probability", 0},
        {kTable, "", " Probability Table", "Select Table Number", 1},
    };

    std::uint8_t Table = 0;      // the Table input at the last update: the table drawn from and shown
    std::uint8_t FillTable = 0;  // the table the fill editor was opened on, which its edits replace
    ClockEdge Clock = ClockEdge::unarmed();

    // One weighted draw from the current table.
    int NewProb();

    void UpdateModule() override;
    // Hands the current table to the fill editor and takes its values back into that table, also when
    // the Table input has moved since: the editor shows that table, and its Cancel restores it.
    void openFill() override;
    void UpdateSeq() override;

private:
    RandomDraws& draws_;
    std::array<int, kTableSteps> cumulative_{};
};

using Prob = ModuleType<ProbInstance>;

}  // namespace veltmark
