#pragma once
#include "modules/TypeList.h"
#include "modules/runs/Run.h"

namespace veltmark {

// The Runs group: the run sequencers, one type per size of kRunSizes.
using RunTypes = SizedTypes<kRunSizes, Run>;

}  // namespace veltmark
