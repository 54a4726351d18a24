#pragma once
#include "modules/TypeList.h"
#include "modules/patterns/Gatex.h"

namespace veltmark {

// The pattern group: the pattern sequencers, one type per size of kGatexSizes.
using PatternTypes = SizedTypes<kGatexSizes, Gatex>;

}  // namespace veltmark
