/*
 * These tests check snapshot names and the store, recall and auto-save paths on one Value module.
 * A name is the three-digit index and a space, then the text, padded or cut to
 * kSnapshotNameLength. doPatchAuto creates or refreshes snapshot 0, StoreNewSnapshot appends a
 * snapshot and selects it, StoreCurrentSnapshot overwrites the selected one, and SetNewPatch
 * recalls CurrentSnapshot.
 */
#include <gtest/gtest.h>

#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// Index 0 always gives AutoSave, whatever the text. Text that already carries its own number is
// not numbered twice. Empty text, or text containing AutoSave, gives Unnamed. "009 " plus twenty
// characters fills exactly 24.
TEST(Snapshots, NamesCarryOneThreeDigitNumberAndFitTwentyFourCharacters) {
    const struct {
        int index;
        const char* text;
        const char* name;
    } cases[] = {
        {0, "Whatever", "000 AutoSave"},
        {3, "Bass line", "003 Bass line"},
        {3, "003 Bass line", "003 Bass line"},  // stored again after a recall
        {5, "", "005 Unnamed"},
        {5, "My AutoSave", "005 Unnamed"},
        {9, "A very long name for a snapshot", "009 A very long name for"},
    };
    for (const auto& c : cases) {
        std::string expected = c.name;
        expected.resize(kSnapshotNameLength, ' ');
        EXPECT_EQ(Snapshots::FormatSnapshotName(c.index, c.text), expected) << c.text;
    }
}

struct SnapshotTest : ::testing::Test {
    Engine engine;
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    Timers& timers = engine.timers;

    void SetUp() override { value.Create(); }
    std::uint8_t& level() { return value.at(0)->level; }
};

// Storing Verse selects snapshot 1 of 2, and StoreCurrentSnapshot then overwrites it with level 90
// under the new name. Snapshot 0 was stored before the level was set, so recalling it gives 0.
// Recalling snapshot 1 also writes its index to the Page source on the bus.
TEST_F(SnapshotTest, StoreAndRecallBringBackEachSnapshotsSettings) {
    Snapshots::doPatchAuto(engine);
    level() = 40;
    ASSERT_TRUE(Snapshots::StoreNewSnapshot(engine, "Verse"));
    EXPECT_EQ(timers.CurrentSnapshot, 1);
    EXPECT_EQ(timers.SnapshotCount, 2);
    level() = 90;
    Snapshots::StoreCurrentSnapshot(engine, "Chorus");
    EXPECT_EQ(timers.SnapshotNames[1].substr(0, 10), "001 Chorus");

    timers.CurrentSnapshot = 0;
    Snapshots::SetNewPatch(engine);
    EXPECT_EQ(level(), 0);
    timers.CurrentSnapshot = 1;
    Snapshots::SetNewPatch(engine);
    EXPECT_EQ(level(), 90);
    EXPECT_EQ(engine.modLists.ValueBus[Source::Page], 1);
}

// The second doPatchAuto saves the live 77 into snapshot 0's stored level, then recalls the
// current snapshot 1. The live value therefore returns to 10, and 77 survives only in snapshot 0.
TEST_F(SnapshotTest, AutoSaveStoresIntoSnapshotZeroAndShowsTheCurrentOneAgain) {
    Snapshots::doPatchAuto(engine);  // creates snapshot 0
    EXPECT_EQ(timers.SnapshotCount, 1);
    level() = 10;
    Snapshots::StoreNewSnapshot(engine, "One");
    level() = 77;  // live, not stored
    Snapshots::doPatchAuto(engine);
    EXPECT_EQ(value.Recs[0].Level[0], 77);
    EXPECT_EQ(timers.CurrentSnapshot, 1);
    EXPECT_EQ(level(), 10);  // snapshot 1 recalled again
}

// With no doPatchAuto call, the loop fills all kSnapshots slots itself. The refused store returns
// false and leaves the count, the selection and the modified mark unchanged. Overwriting the
// current slot, 127, still works.
TEST_F(SnapshotTest, TheHundredTwentyNinthSnapshotIsRefusedAndChangesNothing) {
    for (int i = 0; i < kSnapshots; ++i) ASSERT_TRUE(Snapshots::StoreNewSnapshot(engine, "x"));
    engine.utilities.SetModified(false);
    EXPECT_FALSE(Snapshots::StoreNewSnapshot(engine, "one more"));
    EXPECT_EQ(timers.SnapshotCount, kSnapshots);
    EXPECT_EQ(timers.CurrentSnapshot, kSnapshots - 1);
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
    Snapshots::StoreCurrentSnapshot(engine, "still allowed");
    EXPECT_EQ(timers.SnapshotNames[127].substr(0, 17), "127 still allowed");
}

// With SnapshotCount at 0, SetNewPatch leaves the live level as it is.
TEST_F(SnapshotTest, RecallWithoutSnapshotsDoesNothing) {
    level() = 55;
    Snapshots::SetNewPatch(engine);
    EXPECT_EQ(level(), 55);
}

}  // namespace
}  // namespace veltmark
