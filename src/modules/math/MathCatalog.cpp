/*
 * Installs the math group's types, as MathTypes lists them, into an engine.
 */
#include "modules/math/MathCatalog.h"

namespace veltmark {

void installMathTypes(Engine& engine) { installTypes<MathTypes>(engine); }

}  // namespace veltmark
