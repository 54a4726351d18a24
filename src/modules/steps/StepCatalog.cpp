/*
 * Installs one Step type per kStepSizes entry, with that stage count.
 */
#include "modules/steps/StepCatalog.h"

#include "modules/steps/Step.h"

namespace veltmark {

void installStepTypes(Engine& engine) {
    forEachSize<kStepSizes>([&]<int N>(TypeId id) { installType<Step<N>>(engine, id); });
}

}  // namespace veltmark
