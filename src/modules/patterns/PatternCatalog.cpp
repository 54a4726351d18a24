/*
 * Installs a Gatex type for each stage count in kGatexSizes, under that entry's type id.
 */
#include "modules/patterns/PatternCatalog.h"

#include "modules/patterns/Gatex.h"

namespace veltmark {

void installPatternTypes(Engine& engine) {
    forEachSize<kGatexSizes>([&]<int N>(TypeId id) { installType<Gatex<N>>(engine, id); });
}

}  // namespace veltmark
