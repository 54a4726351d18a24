// Makes the installer of the Sliders group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/sliders/SlidersCatalog.h"

namespace veltmark {

template void installGroup<SliderTypes>(Engine&);

}  // namespace veltmark
