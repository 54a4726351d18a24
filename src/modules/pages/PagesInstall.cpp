// Makes the installer of the Pages group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/pages/PagesCatalog.h"

namespace veltmark {

template void installGroup<PageTypes>(Engine&);

}  // namespace veltmark
