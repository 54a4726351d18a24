/*
 * Installs one sized Switch type per kSwitchSizes entry, then the rest of the switch group.
 */
#include "modules/switch/SwitchCatalog.h"

namespace veltmark {

void installSwitchTypes(Engine& engine) {
    forEachSize<kSwitchSizes>([&]<int N>(TypeId id) { engine.installType(std::make_unique<Switch<N>>(engine, id)); });
    installTypes<SwitchTypes>(engine);
}

}  // namespace veltmark
