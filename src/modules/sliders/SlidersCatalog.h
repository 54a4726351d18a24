#pragma once
#include "modules/TypeList.h"
#include "modules/sliders/Slide.h"

namespace veltmark {

// The Sliders group: the slider sequencers, one type per size of kSlideMembers.
using SliderTypes = SizedTypes<kSlideMembers, Slide>;

}  // namespace veltmark
