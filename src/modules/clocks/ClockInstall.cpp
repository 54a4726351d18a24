// Makes the installer of the clocks group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/clocks/ClockCatalog.h"

namespace veltmark {

template void installGroup<ClockTypes>(Engine&);

}  // namespace veltmark
