#pragma once
// A full UFV type: 128 instances on the default slot, each adding three inputs that read the key value, so
// that every update evaluates with inputs that move.
#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/modules/UFV.h"

namespace veltmark::test {

inline userfunc::UFV& buildUFVPatch(Engine& engine) {
    installModuleTypes(engine);
    engine.state<userfunc::UserFunctions>().RegisterFormulaLibrary();
    engine.timers.ResetPending = false;
    auto& ufvs = dynamic_cast<userfunc::UFV&>(*engine.type(TypeId::UCalc4));
    for (int i = 0; i < kMaxInstances; ++i) {
        ufvs.Create();
        // Each new name moves the key's place in the sorted list.
        const auto key = static_cast<std::int16_t>(engine.modLists.findSorted(systemSourceName(Source::KeyChar)));
        for (int k = 0; k < 3; ++k) ufvs.at(i)->connectInput(k, key);
    }
    return ufvs;
}

}  // namespace veltmark::test
