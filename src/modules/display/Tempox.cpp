/*
 * Updates the new tempo when its input changes, then sets it or resets the clocks on input rises.
 */
#include "modules/display/Tempox.h"

#include <algorithm>

#include "engine/OptionBits.h"

namespace veltmark {

void TempoxInstance::UpdateModule() {
    const std::uint8_t v = input(kTempo);
    if (lastTempoIn_ != v) {
        lastTempoIn_ = v;
        // Input 100 gives 200, or 400 with Expanded Tempo; input 0 gives 1 through the max.
        const int factor = (timers().SysFlags & SysFlag::ExpandedTempo) ? 4 : 2;
        NewTempo = std::max(1, v * factor);
    }
    if (strobe_.rises(input(kStrobe))) engine_.clock.SetTempo(NewTempo);
    if (reset_.rises(input(kReset))) engine_.clock.ResetClocks();
}

}  // namespace veltmark
