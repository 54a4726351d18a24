#pragma once
// A source type whose update calls back into the test: shows what module code sees during a tick.
#include <functional>

#include "engine/ModuleType.h"

namespace veltmark::test {

class ProbeInstance final : public Instance<ModuleRecordHead> {
public:
    using Instance::Instance;

    std::function<void()> onUpdate;
    int updates = 0;

    void UpdateModule() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void PatchChange() override {}
    void PatchStore() override {}
};

using ProbeType = ModuleType<ProbeInstance>;

}  // namespace veltmark::test
