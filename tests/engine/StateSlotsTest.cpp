// State that families and windows keep in the engine: made once, found again, cleared with the patch by
// those that ask for it.
#include <gtest/gtest.h>

#include <array>

#include "support/TestTypes.h"

namespace veltmark {
namespace {

// A family table that a patch clear zeroes, like a borrow table.
struct CarryTable {
    static inline int made = 0;
    CarryTable() { ++made; }
    std::array<std::uint8_t, 128> Carry{};
    void patchCleared() { Carry.fill(0); }
};

// A clipboard that outlives every patch.
struct Clipboard {
    int value = 0;
};

// State that needs the engine it lives in.
struct EngineBound {
    explicit EngineBound(Engine& e) : engine(e) {}
    Engine& engine;
};

class CarryInstance final : public Instance<test::LevelRecord> {
public:
    using Instance::Instance;
    using FamilyState = CarryTable;
    void UpdateModule() override {}
    void PatchChange() override {}
    void PatchStore() override {}
};

TEST(StateSlots, AFamilyStateIsMadeWhenItsTypeIsInstalledAndIsOnePerEngine) {
    Engine engine;
    CarryTable::made = 0;
    test::install<ModuleType<CarryInstance>>(engine, TypeId::Value);
    EXPECT_EQ(CarryTable::made, 1);
    test::install<ModuleType<CarryInstance>>(engine, TypeId::Div);  // a second type of the family
    EXPECT_EQ(CarryTable::made, 1);
    EXPECT_EQ(&engine.state<CarryTable>(), &engine.state<CarryTable>());

    Engine other;
    EXPECT_NE(&other.state<CarryTable>(), &engine.state<CarryTable>());
    EXPECT_EQ(CarryTable::made, 2);
    EXPECT_EQ(&engine.state<EngineBound>().engine, &engine);
}

TEST(StateSlots, APatchClearReachesTheStatesThatListenAndSparesTheOthers) {
    Engine engine;
    engine.state<CarryTable>().Carry[5] = 1;
    engine.state<Clipboard>().value = 7;
    engine.modLists.ClearPatch();
    EXPECT_EQ(engine.state<CarryTable>().Carry[5], 0);
    EXPECT_EQ(engine.state<Clipboard>().value, 7);
}

}  // namespace
}  // namespace veltmark
