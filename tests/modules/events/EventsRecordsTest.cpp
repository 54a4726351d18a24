/*
 * Checks that patches holding events modules survive saving and reloading, and that per-instance
 * state is kept or cleared as expected. buildPatchOfEveryType fills each events type with
 * instances, connections and settings, then stores them into their records with PatchStoreAll. The
 * round trip goes through patchImage and loadPatchImage. The remaining tests cover two things: a
 * stored test index past the list is pulled in by PatchChangeAll, and ClearPatch resets the shared
 * DelayLines state.
 */
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/events/EventsCatalog.h"
#include "modules/events/EventsFixture.h"

namespace veltmark {
namespace {

struct EventsRecordsTest : test::EventsFixture {
    // Three instances of every events type, the middle one deleted, with connections and settings,
    // among them bytes beyond their lists and Tally's reserved bytes.
    void buildPatchOfEveryType() {
        // forEach hands each events type to the generic lambda as its template parameter together
        // with its TypeId, so one body serves every type.
        EventsTypes::forEach([&]<class Type>(TypeId id) {
            Type& t = type<Type>(id);
            for (int i = 0; i < 3; ++i) t.Create();
            // Unloading slot 1 leaves a hole between two live instances, which the reload must
            // keep free (checked below).
            t.Unload(1);
            // Input k of an instance reads fixed source 10 * k + mID, so slots 0 and 2 and each of
            // their inputs get different connections.
            for (ModuleInstance* m : {t.instance(0), t.instance(2)})
                for (int k = 0; k < static_cast<int>(m->inputLinks().size()); ++k) set(*m, k, 10 * k + m->mID);
        });
        // Index 200 lies past the test list; the reload must keep it as stored even though
        // shownTest reports -1.
        type<veltmark::Test>(TypeId::Test).at(2)->TestIndex = 200;
        type<veltmark::Test>(TypeId::Test).at(0)->choose(11);
        type<HiLo>(TypeId::HiLo).at(2)->setFollowsLowest(true);
        type<Delay>(TypeId::Delay).at(2)->setTurbo(true);
        type<DLTap>(TypeId::DLTap).at(2)->TapIndex = 90;
        type<Accum>(TypeId::Accum).at(0)->AutoOff = 5;
        type<Tally>(TypeId::Tally).Recs[2].Reserved[127] = 9;
        // Settings changed above live on the instances until PatchStoreAll copies them into the
        // records that patchImage writes.
        lists.PatchStoreAll();
    }
};

// A load numbers the sources afresh, in file order; from the first reload on, the file loads and saves
// to the same bytes.
TEST_F(EventsRecordsTest, APatchOfEveryTypeSavesReloadsAndSavesTheSameBytes) {
    buildPatchOfEveryType();
    // The first load renumbers sources in file order, so only the image saved after it is expected
    // to reproduce itself.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(*patchImage(engine), saved);

    TestInstance& stored = *type<veltmark::Test>(TypeId::Test).at(2);
    EXPECT_EQ(stored.TestIndex, 200) << "kept as stored";
    EXPECT_EQ(stored.shownTest(), -1);
    EXPECT_EQ(type<veltmark::Test>(TypeId::Test).at(0)->TestIndex, 11);
    EXPECT_EQ(type<veltmark::Test>(TypeId::Test).at(1), nullptr) << "the free slot stays free";
    EXPECT_TRUE(type<HiLo>(TypeId::HiLo).at(2)->followsLowest());
    EXPECT_TRUE(type<Delay>(TypeId::Delay).at(2)->turbo());
    EXPECT_EQ(type<DLTap>(TypeId::DLTap).at(2)->TapIndex, 90);
    EXPECT_EQ(type<Accum>(TypeId::Accum).at(0)->AutoOff, 5);
    EXPECT_EQ(type<Tally>(TypeId::Tally).Recs[2].Reserved[127], 9);
}

TEST_F(EventsRecordsTest, AStoredTestBeyondTheListOutputsZero) {
    TestInstance& t = make<veltmark::Test>(TypeId::Test);
    // The index is written straight into the stored record, and PatchChangeAll pulls it into the
    // instance as a patch load would.
    t.rec().TestIndex[0] = 200;
    lists.PatchChangeAll();
    EXPECT_EQ(step(t, {test::kOff, test::kOff}), 0) << "A = B, yet no test";
}

TEST_F(EventsRecordsTest, ClearingThePatchClearsTheDelayLines) {
    type<Delay>(TypeId::Delay).Create();
    DelayLines& lines = engine.state<DelayLines>();
    // Non-zero data and write index give ClearPatch something to reset.
    lines.Lines[0].Value[5] = 9;
    lines.Lines[0].WriteIndex = 5;
    engine.modLists.ClearPatch();
    EXPECT_EQ(lines.Lines[0].Value[5], 0);
    EXPECT_EQ(lines.Lines[0].WriteIndex, 0);
}

}  // namespace
}  // namespace veltmark
