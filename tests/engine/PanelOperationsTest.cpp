/*
 * These tests exercise the calls a panel and the module map make on the engine, using Div modules
 * of test::SumType, which take inputs, and Value modules of test::LevelType, which take none.
 * SetUp counts one snapshot, creates Div-1 and clears the modified mark, so a test can tell which
 * calls mark the patch. Connections are checked on both the live instance, through at(0), and the
 * stored record, through Recs. Map actions are addressed by the names the map displays.
 */
#include <gtest/gtest.h>

#include "engine/ModuleMap.h"
#include "engine/ModuleStatus.h"
#include "engine/SystemSources.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// The operations a panel and the module map call on the engine, on a math-like and a value-like type.
struct PanelOperationsTest : ::testing::Test {
    Engine engine;
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;

    void SetUp() override {
        engine.timers.SnapshotCount = 1;
        div.Create();
        engine.utilities.SetModified(false);
    }
};

// connectInput takes an input index and a position in SortedNames. The instance stores that
// position and at once the bus address behind it, here Source::Stop. The stored record keeps
// position 0, so PatchChangeAll brings back the unconnected address 0.
TEST_F(PanelOperationsTest, ConnectingAnInputReadsTheSourceAtOnceAndLeavesTheStoredSnapshot) {
    const auto stop = static_cast<std::int16_t>(lists.findSorted("~ Stop"));
    ASSERT_TRUE(div.at(0)->connectInput(1, stop));
    EXPECT_EQ(div.at(0)->In[1].pos, stop);
    EXPECT_EQ(div.at(0)->In[1].addr, Source::Stop);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_EQ(div.Recs[0].In.pos(1, 0), 0);

    lists.PatchChangeAll();  // recalling the snapshot before storing it brings the stored connection back
    EXPECT_EQ(div.at(0)->In[1].addr, 0);
}

// Div accepts input 1 but refuses index 2 and -1. Positions equal to the list size, or -1, fall
// outside SortedNames. Each of these calls returns false and leaves In[0] at position 0.
TEST_F(PanelOperationsTest, ConnectingANonexistentInputOrPositionChangesNothing) {
    const auto size = static_cast<std::int16_t>(lists.SortedNames.size());
    EXPECT_FALSE(div.at(0)->connectInput(2, 5));
    EXPECT_FALSE(div.at(0)->connectInput(-1, 5));
    EXPECT_FALSE(div.at(0)->connectInput(0, size));
    EXPECT_FALSE(div.at(0)->connectInput(0, -1));
    value.Create();
    EXPECT_FALSE(value.at(0)->connectInput(0, 3));  // a type without inputs
    EXPECT_EQ(div.at(0)->In[0].pos, 0);
}

// The first status value is the list choice, while the record keeps a swapped priority: choice 1
// matches the current state and marks nothing, and choice 0 stores Priority 1. Setting the second
// value false clears On and keeps the priority. Setting the third value true frees the slot and
// removes Div-1 from the sorted list. Later calls on the freed slot, or on the nonexistent index
// 7, change nothing.
TEST_F(PanelOperationsTest, StatusChoicesStoreTheSwappedPriorityAndOnlyRealChangesMarkThePatch) {
    applyModuleStatus(engine, TypeId::Div, 0, {1, true, false});  // "2 = Default" as it was
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
    applyModuleStatus(engine, TypeId::Div, 0, {0, true, false});  // "1 = First"
    EXPECT_EQ(div.Recs[0].Priority, 1);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    applyModuleStatus(engine, TypeId::Div, 0, {0, false, false});
    EXPECT_EQ(div.Recs[0].On, 0);
    EXPECT_EQ(div.Recs[0].Priority, 1);
    applyModuleStatus(engine, TypeId::Div, 0, {0, false, true});
    EXPECT_FALSE(div.Recs[0].live());
    EXPECT_LT(lists.findSorted("Div-1"), 0);
    applyModuleStatus(engine, TypeId::Div, 0, {3, true, false});  // the slot is free now: nothing happens
    EXPECT_FALSE(div.Recs[0].live());
    applyModuleStatus(engine, TypeId::Div, 7, {3, true, false});
}

// Unloading and creating again reuses slot 0 and the name Div-1, but the instance gets a new
// serial, so a holder of the old serial can tell the two apart.
TEST_F(PanelOperationsTest, ASlotReusedAfterADeletionHoldsAnInstanceOfAnotherSerial) {
    const std::uint64_t first = div.at(0)->serial();
    div.Unload(0);
    div.Create();
    EXPECT_EQ(div.Recs[0].Name, "Div-1");
    EXPECT_NE(div.at(0)->serial(), first);
}

// Pages are indexed by page number. Each page starts with its heading, indented by two spaces,
// followed by its module names in byte order, so Div-1 and Div-2 come before Val-1. Div-3 was
// created after CurrentPage became 15, so it lands there. Page 5 holds no module but still has its
// heading.
TEST_F(PanelOperationsTest, TheMapListsEveryPageUnderItsHeadingInByteOrder) {
    value.Create();
    div.Create();
    lists.CurrentPage = 15;
    div.Create();
    const ModuleMap::Pages pages = ModuleMap::BuildModuleMap(engine);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"  North-1", "Div-1", "Div-2", "Val-1"}));
    EXPECT_EQ(pages[15], (std::vector<std::string>{"  West-4", "Div-3"}));
    EXPECT_EQ(pages[5], (std::vector<std::string>{"  East-2"}));
}

// Headings, marked by their two leading spaces, and names without a module, such as Gone-1, are
// passed over. Move puts every named module on page 9 and leaves Div-2 on page 0. Disable clears
// On and Delete frees the slot, so the rebuilt page 9 keeps only Div-1 and Div-3.
TEST_F(PanelOperationsTest, MapActionsActByNameAndPassOverHeadingsAndUnknownNames) {
    div.Create();
    value.Create();
    lists.CurrentPage = 5;
    div.Create();
    const std::vector<std::string> moved = {"  North-1", "Div-1", "Val-1", "Div-3", "Gone-1"};
    ModuleMap::ApplyModuleMapAction(engine, moved, ModuleMap::Move, 9);
    EXPECT_EQ(div.Recs[0].Page, 9);
    EXPECT_EQ(div.Recs[1].Page, 0);
    EXPECT_EQ(div.Recs[2].Page, 9);
    EXPECT_EQ(value.Recs[0].Page, 9);

    const std::vector<std::string> some = {"Div-2", "Val-1"};
    ModuleMap::ApplyModuleMapAction(engine, some, ModuleMap::Disable, 0);
    EXPECT_EQ(div.Recs[1].On, 0);
    EXPECT_EQ(value.Recs[0].On, 0);
    ModuleMap::ApplyModuleMapAction(engine, some, ModuleMap::Delete, 0);
    EXPECT_FALSE(div.Recs[1].live());
    EXPECT_FALSE(value.Recs[0].live());
    EXPECT_EQ(ModuleMap::BuildModuleMap(engine)[9], (std::vector<std::string>{"  East-3", "Div-1", "Div-3"}));
}

}  // namespace
}  // namespace veltmark
