#include "modules/random/URand.h"

#include <algorithm>

namespace veltmark {

void URandInstance::UpdateModule() {
    if (!Clock.rises(input(kClock))) return;
    // The range counts rows of the table, so a bus value above 127 keeps to its low seven bits.
    const int range = input(kRange) & 127;
    const int offset = input(kOffset);
    if (range == 0) {
        const int coin = draws_.RandomInRange(0, 1);
        send(static_cast<std::uint8_t>(offset == 0 ? coin : offset * coin));
        return;
    }
    for (int i = 0; i <= range; ++i) dealt_[i] = static_cast<std::uint8_t>(i);
    for (int k = 0; k <= range; ++k)
        values_.at(k, mID) = static_cast<std::uint8_t>(std::min(DrawUnused(range) + offset, 127));
    send(values_.at(0, mID));
}

int URandInstance::DrawUnused(int range) {
    int r;
    do r = draws_.RandomInRange(0, range);
    while (dealt_[r] != r);
    dealt_[r] = 255;
    return r;
}

}  // namespace veltmark
