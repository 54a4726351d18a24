#pragma once
// A patch of many test instances spread over processing slots, chained so every update reads the bus.
#include "support/TestTypes.h"

namespace veltmark::test {

// Installs the test type in the first processing slots that own a value-bus block and fills them with
// `instances` instances in all, each reading the one created before it.
inline void buildLargePatch(Engine& engine, int instances) {
    std::vector<SumType*> types;
    for (TypeId id : processingOrder()) {
        if (static_cast<int>(types.size()) * kMaxInstances >= instances) break;
        if (typeInfo(id).hasValueSource()) types.push_back(&install<SumType>(engine, id));
    }
    std::int16_t previous = 0;
    for (int i = 0; i < instances; ++i) {
        SumType& type = *types[i / kMaxInstances];
        type.Create();
        SumInstance& inst = *type.at(i % kMaxInstances);
        type.SetPriority(inst.mID, static_cast<std::int16_t>(i % 4 == 3 ? 6 : i % 4));
        inst.connect(0, previous);
        inst.offset = 1;
        previous = static_cast<std::int16_t>(engine.modLists.findSorted(type.Recs[inst.mID].Name));
    }
}

}  // namespace veltmark::test
