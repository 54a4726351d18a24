/*
 * Tests the protocol shared by module types: creating, loading and unloading instances, and how
 * their names, numbers and codes enter the engine's ModLists. It also checks how cached input
 * connections follow the sorted name list, and covers snapshots, pages, map actions and patch-wide
 * clearing. Two test types are installed in the Div and Value slots through test::install. The
 * fixture's helper stores every snapshot up to a count, so relinking can be checked in each one.
 */
#include <gtest/gtest.h>

#include "engine/SystemSources.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::LevelType;
using test::SumType;

// An engine with a math-like test type in the Div slot and a value-like one in the Value slot.
struct ProtocolTest : ::testing::Test {
    Engine engine;
    SumType& div = test::install<SumType>(engine, TypeId::Div);
    LevelType& value = test::install<LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;

    // Makes each snapshot 0..count-1 current in turn and stores the patch into it, then returns to
    // snapshot 0.
    void storeSnapshots(int count) {
        engine.timers.SnapshotCount = static_cast<std::int16_t>(count);
        for (int s = 0; s < count; ++s) {
            engine.timers.CurrentSnapshot = static_cast<std::int16_t>(s);
            lists.PatchStoreAll();
        }
        engine.timers.CurrentSnapshot = 0;
    }
};

TEST_F(ProtocolTest, FirstInstanceTakesSlotZeroNumber159AndListPosition3) {
    div.Create();
    EXPECT_EQ(div.Recs[0].Name, "Div-1");
    EXPECT_EQ(div.Recs[0].ModNum, 159);
    EXPECT_EQ(lists.ModCode[159], 24 * 128);
    EXPECT_EQ(lists.findSorted("Div-1"), 3);
    EXPECT_EQ(lists.SortedCodes[3], 24 * 128);
    ASSERT_EQ(lists.PosRemap.size(), 160u);
    // PosRemap maps positions before the insert at 3 to positions after it: 2 stays 2, 3 becomes
    // 4, and 158 becomes 159.
    EXPECT_EQ(lists.PosRemap[2], 2);
    EXPECT_EQ(lists.PosRemap[3], 4);
    EXPECT_EQ(lists.PosRemap[158], 159);
    EXPECT_EQ(engine.modIDs.LastCreatedType, TypeId::Div);
}

TEST_F(ProtocolTest, CachedInputsFollowTheListWhenANameIsInserted) {
    div.Create();
    const std::int16_t stop = static_cast<std::int16_t>(lists.findSorted("~ Stop"));
    // Connects input 0 to "~ Stop" by its current sorted position.
    div.at(0)->connect(0, stop);
    value.Create();  // "Val-1" sorts before "~ Stop" and pushes it down
    // The cached position moves down one with the list while the bus address is unchanged.
    EXPECT_EQ(div.at(0)->In[0].pos, stop + 1);
    EXPECT_EQ(lists.SortedNames[div.at(0)->In[0].pos], "~ Stop");
    EXPECT_EQ(div.at(0)->In[0].addr, Source::Stop);
}

TEST_F(ProtocolTest, DeletedSlotAndNumberAreReusedLowestFirst) {
    div.Create();
    div.Create();
    div.Create();
    // Unloading slots 1 and 2 frees numbers 160 and 161, which read "~~" and drop out of the
    // sorted list.
    div.Unload(1);
    div.Unload(2);
    EXPECT_EQ(lists.ModNames[160], "~~");
    EXPECT_EQ(lists.ModNames[161], "~~");
    EXPECT_EQ(lists.SortedNames.size(), 160u);  // freed numbers are skipped by the list

    // The lowest free slot and number are taken again: slot 1 with 160, while 161 stays free.
    div.Create();
    EXPECT_EQ(div.Recs[1].Name, "Div-2");
    EXPECT_EQ(div.Recs[1].ModNum, 160);
    EXPECT_EQ(lists.ModCode[160], 24 * 128 + 1);
    EXPECT_EQ(lists.ModNames[161], "~~");
    // Every sorted entry's code matches the code stored under its module number.
    for (std::size_t i = 0; i < lists.SortedNames.size(); ++i)
        EXPECT_EQ(lists.SortedCodes[i], lists.ModCode[lists.FindModuleNumber(lists.SortedNames[i])]);
}

TEST_F(ProtocolTest, DeletingASourceTurnsEveryConnectionToOff) {
    value.Create();
    value.at(0)->level = 90;
    div.Create();
    div.at(0)->connect(1, static_cast<std::int16_t>(lists.findSorted("Val-1")));
    // The connection is stored in three snapshots, so relinking must rewrite each one.
    storeSnapshots(3);
    // After one tick the Div's bus value equals Val-1's level of 90.
    lists.ClockTick();
    ASSERT_EQ(lists.ValueBus[div.at(0)->busAddress()], 90);

    // Unloading the source rewrites every stored connection to " Off (0)" at position 0 and clears
    // the live input's address, so the next tick yields 0.
    value.Unload(0);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(div.Recs[0].In.name(1, s), " Off (0)") << s;
        EXPECT_EQ(div.Recs[0].In.pos(1, s), 0) << s;
    }
    EXPECT_EQ(div.at(0)->In[1].pos, 0);
    EXPECT_EQ(div.at(0)->In[1].addr, 0);
    EXPECT_EQ(lists.ValueBus[35 * 128], 0);  // the freed address reads 0
    lists.ClockTick();
    EXPECT_EQ(lists.ValueBus[div.at(0)->busAddress()], 0);
}

TEST_F(ProtocolTest, RelinkLeavesSnapshotsBeyondTheCountAlone) {
    value.Create();
    div.Create();
    const std::int16_t pos = static_cast<std::int16_t>(lists.findSorted("Val-1"));
    for (int s = 0; s < 6; ++s) {
        div.Recs[0].In.name(0, s) = "Val-1";
        div.Recs[0].In.pos(0, s) = pos;
    }
    // With a count of 4, only snapshots 0..3 are relinked.
    engine.timers.SnapshotCount = 4;
    value.Unload(0);
    EXPECT_EQ(div.Recs[0].In.name(0, 3), " Off (0)");
    EXPECT_EQ(div.Recs[0].In.name(0, 4), "Val-1");
}

TEST_F(ProtocolTest, UnloadWhileClosingChangesNothing) {
    div.Create();
    // With Closing set, Unload returns without touching the slot or its name.
    lists.Closing = true;
    div.Unload(0);
    lists.Closing = false;
    EXPECT_TRUE(div.Recs[0].live());
    EXPECT_EQ(lists.ModNames[159], "Div-1");
}

TEST_F(ProtocolTest, A129thInstanceIsRefusedWithAMessage) {
    struct Messages : EngineObserver {
        std::vector<std::string> texts;
        void showMessage(std::string_view text) override { texts.emplace_back(text); }
    } messages;
    engine.setObserver(&messages);
    // 128 creates fill every slot; the 129th adds none and shows one message naming the type.
    for (int i = 0; i < 128; ++i) div.Create();
    div.Create();
    EXPECT_EQ(div.slotCount(), 128);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Divide"), std::string::npos);
    // Detaches the local observer before it goes out of scope.
    engine.setObserver(nullptr);
}

TEST_F(ProtocolTest, SavedCountIncludesFreeSlotsAndIsZeroWhenNoneIsLive) {
    EXPECT_EQ(div.CountForSave(), 0);
    div.Create();
    div.Create();
    div.Create();
    div.at(2)->Top = 1500;
    div.Unload(1);
    // The count of 3 includes freed slot 1, so the record at slot 2 keeps its place.
    EXPECT_EQ(div.CountForSave(), 3);
    EXPECT_EQ(div.Recs[2].Top, 1500);
    EXPECT_FALSE(div.Recs[1].live());

    value.Create();
    value.Unload(0);
    EXPECT_TRUE(value.HasInstances());
    // Value's only instance was unloaded, so it saves nothing though HasInstances is still true.
    EXPECT_EQ(value.CountForSave(), 0);
}

TEST_F(ProtocolTest, LoadedRecordsBecomeInstancesAndNamesEnterTheListAfterPostLoad) {
    std::vector<test::SumRecord> file(3);
    for (int i : {0, 2}) {
        // Records 0 and 2 get InUse and On of -1 and become instances; record 1 keeps its defaults
        // and stays empty.
        file[i].InUse = -1;
        file[i].On = -1;
        file[i].ModNum = 999;  // stale numbers from the file are replaced
        file[i].Page = 5;
        file[i].Top = 300 * i;
        file[i].Name = "Div-" + std::to_string(i + 1);
    }
    lists.ClearPatch();
    div.Recs = file;
    // Numbers are given in slot order, 159 and 160, whatever the file held; panels start hidden
    // and the names stay out of the sorted list.
    div.CreateFromRecords(3);
    EXPECT_EQ(div.Recs[0].ModNum, 159);
    EXPECT_EQ(div.Recs[2].ModNum, 160);
    EXPECT_EQ(div.at(1), nullptr);
    EXPECT_EQ(div.at(2)->Top, 600);
    EXPECT_FALSE(div.at(0)->Visible);
    EXPECT_LT(lists.findSorted("Div-3"), 0);

    // PostLoad inserts the names, Div-1 at 3 and Div-3 at 4.
    div.PostLoad();
    EXPECT_EQ(lists.findSorted("Div-1"), 3);
    EXPECT_EQ(lists.findSorted("Div-3"), 4);

    // The empty slot 1 is reused, under the name Div-2.
    div.Create();
    EXPECT_EQ(div.Recs[1].Name, "Div-2");
}

TEST_F(ProtocolTest, ClearPatchLeavesOneFreeSlotAndOnlyTheFixedValues) {
    value.Create();
    value.at(0)->level = 50;
    div.Create();
    storeSnapshots(2);
    lists.ClockTick();
    lists.ClearPatch();

    EXPECT_FALSE(div.HasInstances());
    EXPECT_EQ(div.slotCount(), 1);
    EXPECT_FALSE(div.Recs[0].live());
    EXPECT_EQ(engine.timers.SnapshotCount, 0);
    EXPECT_EQ(lists.ValueBus[35 * 128], 0);
    EXPECT_EQ(lists.ValueBus[Source::Stop], 127);
    // The list is back to the 159 names present before any instance.
    EXPECT_EQ(lists.SortedNames.size(), 159u);
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);

    div.Create();
    EXPECT_EQ(div.Recs[0].Name, "Div-1");
    EXPECT_EQ(div.Recs[0].ModNum, 159);
}

TEST_F(ProtocolTest, SnapshotRecallRestoresConnectionsAndSettings) {
    value.Create();
    div.Create();
    auto& sum = *div.at(0);
    sum.offset = 7;
    storeSnapshots(1);
    // Snapshot 0 holds offset 7 and the unconnected input; snapshot 1 is then made current,
    // changed and stored with a constant connection and offset 3.
    engine.timers.SnapshotCount = 2;
    engine.timers.CurrentSnapshot = 1;
    sum.connect(0, static_cast<std::int16_t>(lists.findSorted("~ 100")));
    sum.offset = 3;
    lists.PatchStoreAll();

    engine.timers.CurrentSnapshot = 0;
    // Recall switches both the input address and the setting: address 0 and 7 for snapshot 0,
    // Constant0 + 100 and 3 for snapshot 1.
    lists.PatchChangeAll();
    EXPECT_EQ(sum.In[0].addr, 0);
    EXPECT_EQ(sum.offset, 7);
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(sum.In[0].addr, Source::Constant0 + 100);
    EXPECT_EQ(sum.offset, 3);
}

TEST_F(ProtocolTest, ShowPageShowsExactlyThePanelsOfTheCurrentPage) {
    div.Create();
    // Instances take the page that is current when they are created: Div-1 page 0, Div-2 page 4.
    lists.CurrentPage = 4;
    div.Create();
    lists.ShowPageAll();
    EXPECT_FALSE(div.at(0)->Visible);
    EXPECT_TRUE(div.at(1)->Visible);
    lists.CurrentPage = 0;
    lists.ShowPageAll();
    EXPECT_TRUE(div.at(0)->Visible);
    EXPECT_FALSE(div.at(1)->Visible);
}

TEST_F(ProtocolTest, MapActMovesDisablesEnablesAndDeletesByName) {
    div.Create();
    div.Create();
    std::vector<std::string> names;
    std::vector<std::int16_t> pages;
    // Returns the number of live instances and fills their names in slot order.
    EXPECT_EQ(div.MapList(names, pages), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Div-1", "Div-2"}));

    // Action 0 moves to page 5, 2 sets On to 0, 3 sets it to -1, and 1 deletes; 4 and -1 change
    // nothing.
    div.MapAct("Div-2", 0, 5);
    EXPECT_EQ(div.Recs[1].Page, 5);
    EXPECT_TRUE(div.at(1)->Visible);  // moving does not hide until the next page change
    div.MapAct("Div-1", 2, 0);
    EXPECT_EQ(div.Recs[0].On, 0);
    div.MapAct("Div-1", 3, 0);
    EXPECT_EQ(div.Recs[0].On, -1);
    for (int bad : {4, -1}) {
        div.MapAct("Div-1", static_cast<std::int16_t>(bad), 9);
        EXPECT_EQ(div.Recs[0].Page, 0);
        EXPECT_TRUE(div.Recs[0].live());
    }
    // Names match case-sensitively, so "div-1" is ignored.
    div.MapAct("div-1", 1, 0);
    EXPECT_TRUE(div.Recs[0].live());
    div.MapAct("Div-1", 1, 0);
    EXPECT_FALSE(div.Recs[0].live());
}

TEST_F(ProtocolTest, RepeatCreationMakesAMidiVoiceFirstThenTheLastCreatedType) {
    LevelType& voice = test::install<LevelType>(engine, TypeId::MIDIVoice);
    // With nothing created yet, repeat creation makes a MIDIVoice.
    engine.modIDs.CreateLastModuleType();
    EXPECT_TRUE(voice.HasInstances());
    div.Create();
    // PlaceAtMouse puts the new panel at NewPanelX and NewPanelY and is cleared after one use.
    lists.PlaceAtMouse = true;
    lists.NewPanelX = 1200;
    lists.NewPanelY = 450;
    engine.modIDs.CreateLastModuleType();
    ASSERT_NE(div.at(1), nullptr);
    EXPECT_EQ(div.at(1)->Left, 1200);
    EXPECT_EQ(div.at(1)->Top, 450);
    EXPECT_FALSE(lists.PlaceAtMouse);
    // ClearPatch keeps the last created type.
    lists.ClearPatch();
    EXPECT_EQ(engine.modIDs.LastCreatedType, TypeId::Div);
}

TEST_F(ProtocolTest, PatchWideOperationsSkipTypesThatNeverHadAnInstance) {
    // On a type never created, patch-wide calls leave its single free slot as it was.
    lists.PatchChangeAll();
    lists.PatchStoreAll();
    lists.RelinkAll();
    lists.ShowPageAll();
    EXPECT_FALSE(div.HasInstances());
    EXPECT_EQ(div.slotCount(), 1);
}

}  // namespace
}  // namespace veltmark
