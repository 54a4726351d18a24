/*
 * Installs each type listed in EventsTypes into the engine.
 */
#include "modules/events/EventsCatalog.h"

namespace veltmark {

void installEventsTypes(Engine& engine) { installTypes<EventsTypes>(engine); }

}  // namespace veltmark
