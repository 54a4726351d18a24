// Makes the installer of the knobs group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/knobs/KnobCatalog.h"

namespace veltmark {

template void installGroup<KnobTypes>(Engine&);

}  // namespace veltmark
