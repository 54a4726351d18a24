/*
 * Installs every type listed in ProcessTypes into the engine.
 */
#include "modules/process/ProcessCatalog.h"

namespace veltmark {

void installProcessTypes(Engine& engine) { installTypes<ProcessTypes>(engine); }

}  // namespace veltmark
