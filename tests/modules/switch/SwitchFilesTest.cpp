#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/switch/SwitchCatalog.h"

namespace veltmark {
namespace {

// A patch with every switch type, wired to one another and with the Select's gate and the Sel Outs'
// choices away from the defaults in two snapshots, saves, reloads and saves to the same bytes; a channel
// and a Select index beyond the lists, as a damaged file may hold them, come back as stored.
TEST(SwitchFiles, APatchOfEverySwitchTypeSavesReloadsAndSavesAlike) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 2;
    std::vector<ModuleTypeProcs*> types;
    forEachSize<kSwitchSizes>([&]<int>(TypeId id) { types.push_back(engine.type(id)); });
    SwitchTypes::forEach([&]<class>(TypeId id) { types.push_back(engine.type(id)); });
    std::vector<std::string> names;
    for (ModuleTypeProcs* type : types) {
        type->Create();
        type->Create();
        names.push_back(type->head(0).Name);
    }
    auto& lists = engine.modLists;
    for (std::size_t k = 0; k < types.size(); ++k) {
        ModuleInstance& m = *types[k]->instance(1);
        for (std::size_t in = 0; in < m.inputLinks().size(); ++in)
            m.connectInput(static_cast<int>(in), static_cast<std::int16_t>(lists.findSorted(names[(k + in + 1) % names.size()])));
    }
    auto& selects = dynamic_cast<Selct&>(*engine.type(TypeId::Selct));
    auto& selOuts = dynamic_cast<SelOut&>(*engine.type(TypeId::SelOut));
    selects.at(1)->setGated(true);
    selOuts.at(1)->Chan = 18;
    selOuts.at(1)->XmID = 1;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    selOuts.at(1)->Chan = 3;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    selOuts.Recs[0].Chan[5] = 30;
    selOuts.Recs[0].XmID[5] = 200;
    selects.Recs[0].Gate[5] = 2;

    // A load gives the module numbers anew in the file's order of types, so the first reload settles them.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_TRUE(selects.at(1)->gated());
    EXPECT_EQ(selOuts.at(1)->Chan, 18);
    EXPECT_EQ(selOuts.Recs[1].Chan[1], 3);
    EXPECT_EQ(selOuts.Recs[0].Chan[5], 30);
    EXPECT_EQ(selOuts.Recs[0].XmID[5], 200);
    EXPECT_EQ(selects.Recs[0].Gate[5], 2);
    EXPECT_EQ(*patchImage(engine), saved);
}

}  // namespace
}  // namespace veltmark
