/*
 * Installs each type of the clock group into the engine.
 */
#include "modules/clocks/ClockCatalog.h"

namespace veltmark {

void installClockTypes(Engine& engine) { installTypes<ClockTypes>(engine); }

}  // namespace veltmark
