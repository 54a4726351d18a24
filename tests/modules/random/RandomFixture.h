#pragma once
// Random modules in an engine with every type installed, ticked by hand. Inputs are connected to the fixed
// sources "~   0" .. "~ 127", so an update reads its values from its own connections. The draws can be
// scripted: a test hands the values in [0, 1) that the generators give next.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/random/RandomCatalog.h"
#include "support/ManualEngine.h"

namespace veltmark::test {

inline constexpr int kHeld = -1;  // an input left as it is

struct RandomMade final : EngineObserver {
    int last = -1;
    void instanceCreated(TypeId, int index) override { last = index; }
};

struct RandomFixture : ::testing::Test, ManualEngine {
    RandomMade created;
    ModLists& lists = engine.modLists;
    Timers& timers = engine.timers;
    RandomDraws& draws = engine.state<RandomDraws>();

    RandomFixture() {
        engine.setObserver(&created);
        installModuleTypes(engine);
        timers.SnapshotCount = 1;
    }
    ~RandomFixture() override { engine.setObserver(nullptr); }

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

    std::int16_t pos(std::string_view name) const { return static_cast<std::int16_t>(lists.findSorted(name)); }
    // Input k reads the fixed source holding `value`, or stays for kHeld.
    void set(ModuleInstance& m, int input, int value) {
        if (value == kHeld) return;
        m.connectInput(input, pos(systemSourceName(Source::Constant0 + value)));
    }
    void setAll(ModuleInstance& m, const std::vector<int>& values) {
        int k = 0;
        for (int v : values) set(m, k++, v);
    }
    // Sets the inputs and runs one tick; returns the instance's bus byte.
    int step(ModuleInstance& m, const std::vector<int>& values) {
        setAll(m, values);
        lists.ClockTick();
        return m.output();
    }
    // One clock edge, the clock input being input 0: an update with the clock at 0, then one at 127.
    int clock(ModuleInstance& m) {
        step(m, {0});
        return step(m, {127});
    }
    // The outputs of n clock edges.
    std::vector<int> clocks(ModuleInstance& m, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(clock(m));
        return out;
    }

    // The range draw gives these values next, then goes on from the generator.
    void scriptLibrary(std::initializer_list<float> values) { script(draws.Library, engine.utilityRandom, values); }
    void scriptRuntime(std::initializer_list<float> values) { script(draws.Runtime, engine.rnd, values); }

private:
    static void script(std::function<float()>& source, UniformRandom& generator, std::initializer_list<float> values) {
        auto queue = std::make_shared<std::deque<float>>(values);
        source = [queue, &generator] {
            if (queue->empty()) return generator.draw();
            const float r = queue->front();
            queue->pop_front();
            return r;
        };
    }
};

}  // namespace veltmark::test
