// Makes the installer of the math group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/math/MathCatalog.h"

namespace veltmark {

template void installGroup<MathTypes>(Engine&);

}  // namespace veltmark
