#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/process/ProcessCatalog.h"

namespace veltmark {
namespace {

// A patch with every process type, each wired to others, with Level's knobs and Mixer's sliders set apart
// in two snapshots, saves, reloads and saves to the same bytes.
TEST(ProcessFiles, APatchOfEveryProcessTypeSavesReloadsAndSavesAlike) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 2;
    std::vector<std::string> names;
    ProcessTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        type.Create();
        names.push_back(type.Recs[0].Name);
    });
    auto& lists = engine.modLists;
    int k = 0;
    ProcessTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        ModuleInstance& m = *type.at(1);
        for (std::size_t in = 0; in < m.inputLinks().size(); ++in) {
            const std::string& source = names[(k + in + 1) % names.size()];
            m.connectInput(static_cast<int>(in), static_cast<std::int16_t>(lists.findSorted(source)));
        }
        ++k;
    });
    LevelInstance& level = *dynamic_cast<Level&>(*engine.type(TypeId::Level)).at(1);
    MixerInstance& mixer = *dynamic_cast<Mixer&>(*engine.type(TypeId::Mixer)).at(1);
    level.turnLevel(37);
    level.turnOffset(5);
    mixer.moveSlider(0, 80);
    mixer.moveSlider(3, 15);
    mixer.moveSlider(MixerInstance::kMix, 60);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    level.turnLevel(127);
    level.turnOffset(120);
    mixer.moveSlider(1, 100);
    mixer.moveSlider(MixerInstance::kMix, 0);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    auto& xnotes = dynamic_cast<XNote&>(*engine.type(TypeId::XNote));
    xnotes.Recs[0].Spare[9] = 77;  // unread, carried as stored
    dynamic_cast<Mixer&>(*engine.type(TypeId::Mixer)).Recs[0].slider(2, 5) = 230;  // a foreign file's level

    // A load gives the module numbers anew in the file's order of types, so the first reload settles them.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    LevelInstance& loaded = *dynamic_cast<Level&>(*engine.type(TypeId::Level)).at(1);
    EXPECT_EQ(loaded.rec().percent(0), 37);
    EXPECT_EQ(loaded.rec().offset(0), 5 - 64);
    EXPECT_EQ(loaded.rec().percent(1), 127);
    EXPECT_EQ(loaded.rec().offset(1), 120 - 64);
    EXPECT_EQ(loaded.Percent, 37) << "the load recalls snapshot 0";
    const auto& mixers = dynamic_cast<Mixer&>(*engine.type(TypeId::Mixer));
    EXPECT_EQ(mixers.Recs[1].slider(MixerInstance::kMix, 1), 0);
    EXPECT_EQ(mixers.Recs[1].slider(1, 1), 100);
    EXPECT_EQ(mixers.Recs[0].slider(2, 5), 230);
    EXPECT_EQ(xnotes.Recs[0].Spare[9], 77);
    EXPECT_EQ(*patchImage(engine), saved);
}

}  // namespace
}  // namespace veltmark
