#include "modules/Catalog.h"

#include "modules/Groups.h"

namespace veltmark {

// Calls installGroup once per group, in the order ModuleGroups lists them.
void installModuleTypes(Engine& engine) {
    ModuleGroups::forEachGroup([&]<class Types>() { installGroup<Types>(engine); });
}

}  // namespace veltmark
