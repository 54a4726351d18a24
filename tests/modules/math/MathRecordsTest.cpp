/*
 * Checks how math module records are stored, both alone and through a whole patch image: the size
 * of each blank record, a save, load and save round trip over every math type, the renaming of
 * AddDiv instances on load, and the Negate box kept per snapshot. buildPatchOfEveryType fills the
 * engine before the round trip. The other tests create their own instances and then either load
 * the engine's own image back or store and recall settings with PatchStoreAll and PatchChangeAll.
 */
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/math/AddDiv.h"
#include "modules/math/Carry.h"
#include "modules/math/MathCatalog.h"
#include "modules/math/MathFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

// Each further input adds 512 bytes to an inputs record: 532 + 512 = 1044, and 1044 + 512 = 1556.
TEST(MathRecords, BlankRecordsTakeTheirSizesInAModuleFile) {
    EXPECT_EQ(test::recordBytes(InputsRecord<1>{}), 532u);
    EXPECT_EQ(test::recordBytes(InputsRecord<2>{}), 1044u);
    EXPECT_EQ(test::recordBytes(InputsRecord<3>{}), 1556u);
    EXPECT_EQ(test::recordBytes(AddDivRecord{}), 2324u);
    EXPECT_EQ(test::recordBytes(CarryRecord{}), 276u);
}

struct MathRecordsTest : test::MathFixture {
    // Three instances of every math type, the middle one deleted, with connections, a ticked Negate, a
    // Carry's choice and reserved bytes set.
    void buildPatchOfEveryType() {
        // forEach passes each math type's class as the lambda's template parameter together with
        // its id, so one lambda builds every type.
        MathTypes::forEach([&]<class Type>(TypeId id) {
            Type& t = type<Type>(id);
            for (int i = 0; i < 3; ++i) t.Create();
            // Unloading slot 1 leaves a gap between two live instances, and the reload must keep
            // that gap free.
            t.Unload(1);
            // Input k of each remaining instance reads the constant 10 * k + mID, so slot 2's
            // input 1 reads 12, the value checked after the reload.
            for (ModuleInstance* m : {t.instance(0), t.instance(2)})
                for (int k = 0; k < static_cast<int>(m->inputLinks().size()); ++k)
                    connectConstant(*m, k, 10 * k + m->mID);
        });
        // Settings that differ from a fresh instance (a Negate on slot 2, a Carry choice, reserved
        // bytes in records 0 and 2) survive only if each field is written and read back.
        type<AddDiv>(TypeId::AddDiv).at(2)->setSubtracts(true);
        type<AddDiv>(TypeId::AddDiv).Recs[0].Reserved[5] = 7;
        type<Carry>(TypeId::Carry).at(2)->choose(2);
        type<Carry>(TypeId::Carry).Recs[2].Reserved[127] = 9;
        // Stores every instance's live settings into its record before the image is taken.
        lists.PatchStoreAll();
    }
};

// A load numbers the sources afresh, in file order, so the module numbers of a patch built by hand come
// back in another order; from the first reload on, the file loads and saves to the same bytes.
TEST_F(MathRecordsTest, APatchOfEveryTypeSavesReloadsAndSavesTheSameBytes) {
    buildPatchOfEveryType();
    // The first load renumbers sources in file order, so only the image saved after it is used for
    // the byte comparison.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(*patchImage(engine), saved);

    AddDiv& addDivs = type<AddDiv>(TypeId::AddDiv);
    EXPECT_EQ(addDivs.at(1), nullptr) << "the free slot stays free";
    EXPECT_TRUE(addDivs.at(2)->subtracts());
    EXPECT_FALSE(addDivs.at(0)->subtracts());
    EXPECT_EQ(type<Carry>(TypeId::Carry).at(2)->Chosen, 2);
    // Mult slot 2's input 1 was connected to 10 * 1 + 2, and after two reloads it still names that
    // constant's source.
    EXPECT_EQ(lists.SortedNames[type<Mult>(TypeId::Mult).at(2)->inputLinks()[1].pos], "~  12");
}

TEST_F(MathRecordsTest, AnAddDivIsNamedAfterItsSlotWhateverNameItWasStoredUnder) {
    AddDiv& addDivs = type<AddDiv>(TypeId::AddDiv);
    for (int i = 0; i < 3; ++i) addDivs.Create();
    addDivs.Recs[2].Name = "Sum-9";
    addDivs.Recs[0].Name = "AddDiv-1";
    // Loading renames each AddDiv after its slot, so neither stored name survives and the sorted
    // source list holds only the new one; findSorted gives a negative position for a missing name.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    EXPECT_EQ(addDivs.Recs[2].Name, "AddDv-3");
    EXPECT_EQ(addDivs.Recs[0].Name, "AddDv-1");
    EXPECT_GE(lists.findSorted("AddDv-3"), 0);
    EXPECT_LT(lists.findSorted("Sum-9"), 0);
}

TEST_F(MathRecordsTest, TheNegateBoxIsASnapshotSetting) {
    // With two snapshots, storing at 0 and at 1 keeps a separate copy of the Negate box for each.
    engine.timers.SnapshotCount = 2;
    AddDivInstance& addDiv = make<AddDiv>(TypeId::AddDiv);
    addDiv.setSubtracts(true);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    addDiv.setSubtracts(false);
    lists.PatchStoreAll();

    engine.timers.CurrentSnapshot = 0;
    // Recalling snapshot 0 restores subtracts and with it the "-" caption mark on input 3.
    lists.PatchChangeAll();
    EXPECT_TRUE(addDiv.subtracts());
    EXPECT_EQ(addDiv.captionMark(AddDivInstance::kInput3).text, std::string_view("-"));
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_FALSE(addDiv.subtracts());
    EXPECT_EQ(addDiv.captionMark(AddDivInstance::kInput3).text, nullptr);
}

}  // namespace
}  // namespace veltmark
