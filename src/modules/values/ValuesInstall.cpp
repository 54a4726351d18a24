// Makes the installer of the values group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/values/ValuesCatalog.h"

namespace veltmark {

template void installGroup<ValueTypes>(Engine&);

}  // namespace veltmark
