#pragma once
#include "modules/TypeList.h"
#include "modules/knobs/KnobSeq.h"

namespace veltmark {

// The knobs group: the knob sequencers, one type per size of kKnobSizes.
using KnobTypes = SizedTypes<kKnobSizes, KnobSeq>;

}  // namespace veltmark
