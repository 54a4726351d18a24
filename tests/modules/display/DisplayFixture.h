#pragma once
// Display types under a clock moved on by hand. Val-1 .. Val-4 are test sources whose values the tests set;
// a value reaches the bus at the start of the next tick. Link channels live in an area of the test's own,
// removed afterwards, so that tests never meet the user's programs or one another.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/display/DisplayCatalog.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark::test {

struct DisplayLog final : EngineObserver {
    int last = -1;
    std::vector<std::string> messages;
    std::vector<int> tempos;
    void instanceCreated(TypeId, int index) override { last = index; }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void tempoChanged(int tempo) override { tempos.push_back(tempo); }
};

inline std::string testLinkArea() {
    static int count = 0;
    return "/VeltmarkLinkTest-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

struct DisplayFixture : ::testing::Test, ManualEngine {
    DisplayLog log;
    ModLists& lists = engine.modLists;
    Timers& timers = engine.timers;
    LevelType& sources = installOverBuilt<LevelType>(engine, TypeId::Value);
    const std::string area = testLinkArea();

    DisplayFixture() {
        engine.setObserver(&log);
        for (int i = 0; i < 4; ++i) sources.Create();
        timers.SysFlags = 0;
        engine.state<LinkMemory>().Name = area;
        engine.clock.StartTimers();
    }
    ~DisplayFixture() override {
        engine.setObserver(nullptr);
        shm_unlink(area.c_str());
    }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    template <class Type>
    auto& make(TypeId id) {
        Type& t = type<Type>(id);
        t.Create();
        return *t.at(log.last);
    }
    void set(int n, std::uint8_t value) { sources.at(n - 1)->level = value; }
    void connect(ModuleInstance& m, int input, std::string_view name) {
        m.connectInput(input, static_cast<std::int16_t>(lists.findSorted(name)));
    }
    void connectVal(ModuleInstance& m, int input, int n) { connect(m, input, "Val-" + std::to_string(n)); }
    void connectConstant(ModuleInstance& m, int input, int value) {
        connect(m, input, systemSourceName(Source::Constant0 + value));
    }
};

}  // namespace veltmark::test
