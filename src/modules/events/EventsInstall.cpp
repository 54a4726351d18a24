// Makes the installer of the events group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/events/EventsCatalog.h"

namespace veltmark {

template void installGroup<EventsTypes>(Engine&);

}  // namespace veltmark
