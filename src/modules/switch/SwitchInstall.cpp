// Makes the installer of the switch group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/switch/SwitchCatalog.h"

namespace veltmark {

template void installGroup<SwitchSizedTypes>(Engine&);
template void installGroup<SwitchTypes>(Engine&);

}  // namespace veltmark
