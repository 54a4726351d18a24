// Makes the installer of the process group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/process/ProcessCatalog.h"

namespace veltmark {

template void installGroup<ProcessTypes>(Engine&);

}  // namespace veltmark
