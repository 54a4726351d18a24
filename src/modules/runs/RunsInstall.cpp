// Makes the installer of the Runs group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/runs/RunsCatalog.h"

namespace veltmark {

template void installGroup<RunTypes>(Engine&);

}  // namespace veltmark
