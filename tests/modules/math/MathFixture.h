#pragma once
// Math modules in an engine with every type installed, ticked by hand. Inputs are connected to the fixed
// sources "~   0" .. "~ 127", so a case reads its operands from its own connections.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "modules/Catalog.h"

namespace veltmark::test {

inline constexpr int kOff = -1;  // an operand left on " Off (0)"

struct LastCreated final : EngineObserver {
    int last = -1;
    void instanceCreated(TypeId, int index) override { last = index; }
};

// What one tick left: the output, the lamp, and whether the instance wrote its bus byte.
struct Seen {
    int out;
    bool lamp;
    bool wrote;

    friend bool operator==(const Seen&, const Seen&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{out " << s.out << ", lamp " << s.lamp << ", wrote " << s.wrote << "}";
}

struct MathFixture : ::testing::Test {
    LastCreated created;
    Engine engine;
    ModLists& lists = engine.modLists;

    MathFixture() {
        engine.setObserver(&created);
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
    }
    ~MathFixture() override { engine.setObserver(nullptr); }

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
    void connect(ModuleInstance& m, int input, std::string_view name) { m.connectInput(input, pos(name)); }
    // Input k reads the fixed source holding `value`, or " Off (0)" for kOff.
    void connectConstant(ModuleInstance& m, int input, int value) {
        connect(m, input, value == kOff ? systemSourceName(Source::Off) : systemSourceName(Source::Constant0 + value));
    }

    // Connects the operands, runs one tick and tells what the instance shows. A byte no module writes is
    // put on its address first, so a tick that leaves it there wrote nothing.
    template <class Inst>
    Seen step(Inst& m, const std::vector<int>& operands) {
        int k = 0;
        for (int v : operands) connectConstant(m, k++, v);
        constexpr std::uint8_t kUnwritten = 0xFF;
        std::uint8_t& bus = lists.ValueBus[m.busAddress()];
        bus = kUnwritten;
        lists.ClockTick();
        const bool wrote = bus != kUnwritten;
        if (!wrote) bus = m.Out;
        return {bus, m.Lamp, wrote};
    }
};

// One update of a math type: its operands and what it then shows.
struct Case {
    std::vector<int> operands;
    Seen seen;
};

// Runs the cases on one instance in order, as a user changing its inputs would.
template <class Inst>
void expectCases(MathFixture& f, Inst& m, std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(f.step(m, c.operands), c.seen) << m.info().caption << " operands " << ::testing::PrintToString(c.operands);
}

}  // namespace veltmark::test
