#pragma once

namespace veltmark {

class Engine;

// Installs the step sequencers, one type per size of kStepSizes.
void installStepTypes(Engine& engine);

}  // namespace veltmark
