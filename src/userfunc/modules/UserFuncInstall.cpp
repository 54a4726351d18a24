// Makes the installer of the user-function types in a source file of its own.
#include "modules/InstallGroup.h"
#include "userfunc/modules/UserFuncCatalog.h"

namespace veltmark {

template void installGroup<UserFuncTypes>(Engine&);

}  // namespace veltmark
