// Makes the installer of the patterns group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/patterns/PatternCatalog.h"

namespace veltmark {

template void installGroup<PatternTypes>(Engine&);

}  // namespace veltmark
