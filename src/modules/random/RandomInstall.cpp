// Makes the installer of the random group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/random/RandomCatalog.h"

namespace veltmark {

template void installGroup<RandomTypes>(Engine&);

}  // namespace veltmark
