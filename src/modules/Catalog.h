#pragma once

namespace veltmark {

class Engine;

// Installs every module type the program has built into the engine.
void installModuleTypes(Engine& engine);

}  // namespace veltmark
