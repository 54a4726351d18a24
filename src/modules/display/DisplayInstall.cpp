// Makes the installer of the display group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/display/DisplayCatalog.h"

namespace veltmark {

template void installGroup<DisplayTypes>(Engine&);

}  // namespace veltmark
