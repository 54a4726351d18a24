// The step and pattern sequencers through the module-file writer and reader.
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/patterns/Gatex.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

struct SequencerFilesTest : ::testing::Test {
    Engine engine;
    test::RecordingObserver observer;
    ModLists& lists = engine.modLists;

    SequencerFilesTest() {
        installModuleTypes(engine);
        engine.setObserver(&observer);
        engine.timers.SnapshotCount = 1;
    }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    std::int16_t pos(std::string_view name) const { return static_cast<std::int16_t>(lists.findSorted(name)); }
    std::vector<std::uint8_t> image() { return *patchImage(engine); }
    std::int16_t countInFile(const std::vector<std::uint8_t>& file, TypeId id) {
        PatchHeader h;
        RecordReader in(file);
        h.visit(in);
        return h.count(sectionSlot(typeInfo(id).fileSlot));
    }
};

// Three instances, the middle one deleted: the file keeps all three slots, the middle one free, and loading
// it brings back the first and the third only, under their own names and bus addresses.
template <class Type>
void expectOnlyLiveSlotsReload(SequencerFilesTest& t, TypeId id) {
    const std::string name(typeInfo(id).name);
    Type& type = t.type<Type>(id);
    for (int i = 0; i < 3; ++i) type.Create();
    type.at(2)->Left = 1200;
    type.Unload(1);
    const std::vector<std::uint8_t> file = t.image();
    EXPECT_EQ(t.countInFile(file, id), 3) << name;

    ASSERT_EQ(loadPatchImage(t.engine, file), LoadOutcome::Loaded) << name;
    ASSERT_EQ(type.slotCount(), 3) << name;
    EXPECT_NE(type.at(0), nullptr) << name;
    EXPECT_EQ(type.at(1), nullptr) << name;
    EXPECT_FALSE(type.Recs[1].live()) << name;
    ASSERT_NE(type.at(2), nullptr) << name;
    EXPECT_EQ(type.at(2)->Left, 1200) << name;
    const std::string prefix(typeInfo(id).prefix);
    EXPECT_GE(t.lists.findSorted(prefix + "1"), 0) << name;
    EXPECT_LT(t.lists.findSorted(prefix + "2"), 0) << name;
    const int third = t.lists.findSorted(prefix + "3");
    ASSERT_GE(third, 0) << name;
    EXPECT_EQ(t.lists.SortedCodes[third], typeInfo(id).busAddress(2)) << name;

    type.Create();  // the free slot is the first to be taken again
    EXPECT_EQ(type.Recs[1].Name, prefix + "2") << name;
}

TEST_F(SequencerFilesTest, ASavedPatchWithInstances0And2InUseReloadsOnlyThose) {
    expectOnlyLiveSlotsReload<Step<16>>(*this, TypeId::Step16);
    expectOnlyLiveSlotsReload<Step<2>>(*this, TypeId::Step2);
    expectOnlyLiveSlotsReload<Gatex<16>>(*this, TypeId::Gatex16);
    expectOnlyLiveSlotsReload<Gatex<32>>(*this, TypeId::Gatex32);
}

// A Step16 whose stage follows a Pattern16's gate, and the Pattern16 stepped by the clock's tick count with
// its pattern chosen by the Step16: saved to disk, loaded back, and playing as before.
TEST_F(SequencerFilesTest, AStep16AndAPattern16SurviveSaveAndReloadWithValuesPatternsAndConnections) {
    Step<16>& steps = type<Step<16>>(TypeId::Step16);
    Gatex<16>& patterns = type<Gatex<16>>(TypeId::Gatex16);
    steps.Create();
    patterns.Create();
    StepInstance<16>* step = steps.at(0);
    GatexInstance<16>* gatex = patterns.at(0);
    step->connectInput(0, pos("Pattern16-1"));
    gatex->connectInput(GatexInstance<16>::kStageInput, pos("~ Turbo"));
    gatex->connectInput(GatexInstance<16>::kPatternInput, pos("Step16-1"));
    for (int i = 0; i < 16; ++i) step->setStageValue(i, std::to_string(i == 15 ? 3 : 100 + i));
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    step->setStageValue(0, "42");
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    // Pattern 100 (stage 0's value) opens the gate on stage 5; pattern 3 (stage 15's) on every stage.
    patterns.Recs[0].Patterns[100] = 1 << 5;
    patterns.Recs[0].Patterns[3] = 0xFFFF;

    test::ScratchFolder folder;
    engine.utilities.PatchFileName = (folder / "sequencers.vmp").string();
    ASSERT_TRUE(SavePatch(engine));
    ASSERT_EQ(LoadPatch(engine), LoadOutcome::Loaded);
    EXPECT_TRUE(observer.messages.empty());
    step = steps.at(0);
    gatex = patterns.at(0);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(gatex, nullptr);

    EXPECT_EQ(step->StageValues[0], 100);
    EXPECT_EQ(step->StageValues[14], 114);
    EXPECT_EQ(steps.Recs[0].value(0, 1), 42);
    EXPECT_EQ(lists.SortedNames[step->In[0].pos], "Pattern16-1");
    EXPECT_EQ(step->In[0].addr, typeInfo(TypeId::Gatex16).busAddress(0));
    EXPECT_EQ(lists.SortedNames[gatex->In[0].pos], "~ Turbo");
    EXPECT_EQ(gatex->In[0].addr, Source::Turbo);
    EXPECT_EQ(gatex->In[1].addr, typeInfo(TypeId::Step16).busAddress(0));
    EXPECT_EQ(patterns.Recs[0].Patterns[100], 1 << 5);
    EXPECT_EQ(patterns.Recs[0].Patterns[3], 0xFFFF);

    // Playing: stage 0 puts 100 on the bus, which picks pattern 100; its gate opens on stage 5, which
    // moves the Step16 to stage 127 mod 16 = 15, whose value 3 picks the pattern that is on throughout.
    lists.ValueBus[Source::Turbo] = 5;
    lists.ClockTick();
    lists.ClockTick();
    EXPECT_EQ(step->CurStage, 15);
    EXPECT_EQ(step->output(), 3);
    EXPECT_EQ(gatex->CurPattern, 3);
    EXPECT_EQ(gatex->output(), 127);
}

// A file from another writer, with what this program never writes itself: pattern bits beyond a member's
// stages, reserved bytes, stored sources in snapshots the patch does not use, and free slots.
TEST_F(SequencerFilesTest, FilesHoldingEverySequencerTypeLoadAndSaveBackByteForByte) {
    for (TypeId id : {TypeId::Step2, TypeId::Step4, TypeId::Step8, TypeId::Step12, TypeId::Step16, TypeId::Step24,
                      TypeId::Step32, TypeId::Gatex08, TypeId::Gatex16, TypeId::Gatex32}) {
        ModuleTypeProcs& t = *engine.type(id);
        for (int i = 0; i < 3; ++i) t.Create();
        t.Unload(0);
        t.head(2).Priority = 3;
        t.head(2).On = 0;
        t.head(2).Page = 7;
    }
    Step<24>& step24 = type<Step<24>>(TypeId::Step24);
    step24.at(1)->connectInput(0, pos("Step02-2"));
    step24.at(1)->setStageValue(23, "77");
    lists.PatchStoreAll();
    step24.Recs[2].In.name(0, 90) = "gone long ago";
    step24.Recs[2].value(7, 90) = 55;
    GatexRecord& pattern08 = type<Gatex<8>>(TypeId::Gatex08).Recs[1];
    pattern08.Patterns[0] = static_cast<std::int32_t>(0xF0F0F081u);
    pattern08.In.name(1, 60) = "Pattern32-3";
    for (int k = 0; k < 128; ++k) pattern08.Reserved[k] = static_cast<std::uint8_t>(k * 3 + 1);

    ASSERT_EQ(loadPatchImage(engine, image()), LoadOutcome::Loaded);
    // Loading numbers the sources in slot order, so the patch built here comes back renumbered once.
    const std::vector<std::uint8_t> file = image();
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(test::firstDifference(image(), file), -1);
    EXPECT_EQ(type<Gatex<8>>(TypeId::Gatex08).Recs[1].Reserved[127], static_cast<std::uint8_t>(127 * 3 + 1));
    EXPECT_EQ(type<Step<24>>(TypeId::Step24).at(1)->StageValues[23], 77);
    EXPECT_EQ(type<Step<24>>(TypeId::Step24).Recs[2].On, 0);
}

}  // namespace
}  // namespace veltmark
