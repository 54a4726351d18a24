#pragma once
#include "modules/TypeList.h"
#include "modules/pages/Page.h"

namespace veltmark {

// The Pages group: the page sequencers, one type per size of kPageSizes.
using PageTypes = SizedTypes<kPageSizes, Page>;

}  // namespace veltmark
