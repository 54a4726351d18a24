#pragma once
// Event modules in an engine with every type installed, ticked by hand. Inputs are connected to the fixed
// sources "~   0" .. "~ 127", so an update reads its values from its own connections.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "modules/Catalog.h"

namespace veltmark::test {

inline constexpr int kOff = -1;   // an input left on " Off (0)"
inline constexpr int kKeep = -2;  // an input left as it is

struct LastMade final : EngineObserver {
    int last = -1;
    void instanceCreated(TypeId, int index) override { last = index; }
};

struct EventsFixture : ::testing::Test {
    LastMade created;
    Engine engine;
    ModLists& lists = engine.modLists;

    EventsFixture() {
        engine.setObserver(&created);
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
    }
    ~EventsFixture() override { engine.setObserver(nullptr); }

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
    // Input k reads the fixed source holding `value`, " Off (0)" for kOff, or stays for kKeep.
    void set(ModuleInstance& m, int input, int value) {
        if (value == kKeep) return;
        m.connectInput(input, pos(value == kOff ? systemSourceName(Source::Off) : systemSourceName(Source::Constant0 + value)));
    }
    void setAll(ModuleInstance& m, const std::vector<int>& values) {
        int k = 0;
        for (int v : values) set(m, k++, v);
    }

    // Sets the inputs, runs one tick and returns the instance's bus byte, or -1 when the tick wrote
    // nothing: a byte no module writes is put on its address first.
    int step(ModuleInstance& m, const std::vector<int>& values) {
        setAll(m, values);
        constexpr std::uint8_t kUnwritten = 0xFF;
        std::uint8_t& bus = lists.ValueBus[m.busAddress()];
        const std::uint8_t before = bus;
        bus = kUnwritten;
        lists.ClockTick();
        if (bus != kUnwritten) return bus;
        bus = before;
        return -1;
    }
    // The bus byte after each update with these inputs, an input held where kKeep.
    std::vector<int> run(ModuleInstance& m, std::initializer_list<std::vector<int>> updates) {
        std::vector<int> out;
        for (const auto& values : updates) out.push_back(step(m, values));
        return out;
    }
};

inline constexpr int kNone = -1;  // step(): the update wrote nothing

}  // namespace veltmark::test
