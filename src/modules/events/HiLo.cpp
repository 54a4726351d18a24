/*
 * Keeps the running extreme of Value; while Reset is non-zero it holds the far end: 127 when
 * following the lowest, 0 the highest.
 */
#include "modules/events/HiLo.h"

namespace veltmark {

void HiLoInstance::UpdateModule() {
    const int v = input(kValue);
    const bool lowest = followsLowest();
    if (input(kReset) != 0)
        Extreme = lowest ? 127 : 0;
    else if (lowest ? v < Extreme : v > Extreme)
        Extreme = v;
    sendOnChange(static_cast<std::uint8_t>(Extreme));
}

}  // namespace veltmark
