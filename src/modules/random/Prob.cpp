#include "modules/random/Prob.h"

#include <algorithm>

#include "modules/steps/UpdateSeq.h"

namespace veltmark {

void ProbInstance::UpdateModule() {
    Table = input(kTable) & 127;
    // The reset pulse counts as a clock.
    const bool high = input(kClock) != 0 || timers().ResetPending;
    if (Clock.rises(high ? 1 : 0)) send(static_cast<std::uint8_t>(NewProb()));
}

int ProbInstance::NewProb() {
    int sum = 0;
    for (int i = 0; i < kTableSteps; ++i) cumulative_[i] = sum += engine_.tables.Tables.value(Table, i);
    const int r = draws_.RandomInRange(0, sum > 0 ? sum - 1 : 0);
    const auto first = std::upper_bound(cumulative_.begin(), cumulative_.end(), r);
    return first == cumulative_.end() ? 0 : static_cast<int>(first - cumulative_.begin());
}

void ProbInstance::openFill() {
    FillTable = Table;
    engine_.state<veltmark::UpdateSeq>().openFill(info().id, mID,
                                                  std::span(&engine_.tables.Tables.value(FillTable, 0), kTableSteps));
}

void ProbInstance::UpdateSeq() {
    // A table holds bytes: they go back as they are, so that a table with higher bytes survives a Cancel.
    const FillValues& values = engine_.state<veltmark::UpdateSeq>().FillBuffer;
    std::copy(values.begin(), values.begin() + kTableSteps, &engine_.tables.Tables.value(FillTable, 0));
}

}  // namespace veltmark
