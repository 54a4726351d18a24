#pragma once

namespace veltmark {

class Engine;

// Installs the pattern sequencers, one type per size of kGatexSizes.
void installPatternTypes(Engine& engine);

}  // namespace veltmark
