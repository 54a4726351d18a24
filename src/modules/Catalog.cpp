#include "modules/Catalog.h"

#include "modules/Groups.h"

namespace veltmark {

void installModuleTypes(Engine& engine) {
    forEachModuleType([&]<class Type>(TypeId id) { installType<Type>(engine, id); });
}

}  // namespace veltmark
