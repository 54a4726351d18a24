#pragma once
// An engine with every built type and one snapshot; ticks run by hand.
#include <gtest/gtest.h>

#include "modules/Catalog.h"
#include "modules/values/ValuesCatalog.h"

namespace veltmark::test {

struct ValuesFixture : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;

    ValuesFixture() {
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
    }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    // A new instance of the type at `id`, in its lowest free slot, as Create chooses it.
    template <class Type>
    auto& make(TypeId id) {
        Type& t = type<Type>(id);
        int free = 0;
        while (free < t.slotCount() && t.Recs[free].live()) ++free;
        t.Create();
        return *t.at(free);
    }
    void tick() { lists.ClockTick(); }
    void recall(int snapshot) {
        engine.timers.CurrentSnapshot = static_cast<std::int16_t>(snapshot);
        lists.PatchChangeAll();
    }
    void store(int snapshot) {
        engine.timers.CurrentSnapshot = static_cast<std::int16_t>(snapshot);
        lists.PatchStoreAll();
    }
};

}  // namespace veltmark::test
