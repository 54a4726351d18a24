/*
 * Installs the logic group's types, as LogicTypes lists them, into an engine.
 */
#include "modules/logic/LogicCatalog.h"

namespace veltmark {

void installLogicTypes(Engine& engine) { installTypes<LogicTypes>(engine); }

}  // namespace veltmark
