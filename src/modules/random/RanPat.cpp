#include "modules/random/RanPat.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

void RanPatInstance::UpdateModule() {
    if (input(kReset) != 0 || timers().ResetPending) {
        // A pattern number above 127 keeps to its low seven bits, so that the start lies in the table.
        Position = static_cast<std::int16_t>((input(kPattern) & 127) * 128);
        Armed = true;
    } else if (input(kClock) == 0) {
        Armed = true;
        return;
    }
    if (!Armed) return;
    const RanFunTable& tables = engine_.ranFunTable;
    const std::vector<float>& table = ticked() ? tables.SmoothRandomTable : tables.RandomTable;
    const int v = basic::toInteger(static_cast<float>(input(kScale)) * table[Position]);
    Position = static_cast<std::int16_t>((Position + (input(kReverse) != 0 ? -1 : 1)) & (kRandomTableSize - 1));
    send(static_cast<std::uint8_t>(std::min(v + input(kOffset), 127)));
    Armed = false;
}

}  // namespace veltmark
