#pragma once

namespace veltmark {

class Engine;

// Installs every module type the program has built into the engine.
void installModuleTypes(Engine& engine);

// Installs one group's types (a TypeList or SizedTypes). Defined in modules/InstallGroup.h and made once
// per group in that group's own source file, so that the groups compile side by side.
template <class Types>
void installGroup(Engine& engine);

}  // namespace veltmark
