#pragma once
#include "modules/TypeList.h"
#include "modules/steps/Step.h"

namespace veltmark {

// The step group: the step sequencers, one type per size of kStepSizes.
using StepTypes = SizedTypes<kStepSizes, Step>;

}  // namespace veltmark
