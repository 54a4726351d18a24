#pragma once
// Clock modules under a running clock moved on by hand: every tick is the whole tick handler, so the
// dividers count down as in the running program. Val-1 .. Val-4 are test sources whose values the tests
// set; a value reaches the bus at the start of the next tick.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark::test {

struct CreationLog final : EngineObserver {
    int last = -1;
    void instanceCreated(TypeId, int index) override { last = index; }
};

struct ClockFixture : ::testing::Test, ManualEngine {
    CreationLog created;
    ModLists& lists = engine.modLists;
    Timers& timers = engine.timers;
    LevelType& sources = installOverBuilt<LevelType>(engine, TypeId::Value);

    ClockFixture() {
        engine.setObserver(&created);
        for (int i = 0; i < 4; ++i) sources.Create();
        timers.SysFlags = 0;  // no reset pulse on start unless a test asks for one
        engine.clock.StartTimers();
    }
    ~ClockFixture() override { engine.setObserver(nullptr); }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    // A new instance, in the type's lowest free slot.
    template <class Type>
    auto& make(TypeId id) {
        Type& t = type<Type>(id);
        t.Create();
        return *t.at(created.last);
    }

    // Source n of the tests (Val-n) puts out this value from the next tick on.
    void set(int n, std::uint8_t value) { sources.at(n - 1)->level = value; }
    void connect(ModuleInstance& m, int input, std::string_view name) {
        m.connectInput(input, static_cast<std::int16_t>(lists.findSorted(name)));
    }
    void connectVal(ModuleInstance& m, int input, int n) { connect(m, input, "Val-" + std::to_string(n)); }
    // The fixed source that always holds this value.
    void connectConstant(ModuleInstance& m, int input, int value) {
        connect(m, input, systemSourceName(Source::Constant0 + value));
    }

    // The instance's output after each of the next n ticks.
    std::vector<int> run(const ModuleInstance& m, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            ticks(1);
            out.push_back(m.output());
        }
        return out;
    }
    // A reset of every module, seen by the next tick only, as the clock raises it.
    void requestReset() { timers.ResetPending = true; }
};

// Runs of equal values: {{3, 127}, {2, 0}} is 127, 127, 127, 0, 0.
inline std::vector<int> runs(std::initializer_list<std::pair<int, int>> parts) {
    std::vector<int> out;
    for (const auto& [count, value] : parts) out.insert(out.end(), count, value);
    return out;
}

}  // namespace veltmark::test
