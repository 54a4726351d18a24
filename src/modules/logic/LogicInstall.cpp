// Makes the installer of the logic group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/logic/LogicCatalog.h"

namespace veltmark {

template void installGroup<LogicTypes>(Engine&);

}  // namespace veltmark
