// Makes the installer of the steps group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/steps/StepCatalog.h"

namespace veltmark {

template void installGroup<StepTypes>(Engine&);

}  // namespace veltmark
