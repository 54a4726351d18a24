#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/logic/LogicCatalog.h"

namespace veltmark {
namespace {

// A patch with every logic type, each wired to another and with its settings away from the defaults in
// two snapshots, saves, reloads and saves to the same bytes.
TEST(LogicFiles, APatchOfEveryLogicTypeSavesReloadsAndSavesAlike) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 2;
    std::vector<std::string> names;
    LogicTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        type.Create();
        names.push_back(type.Recs[0].Name);
    });
    auto& lists = engine.modLists;
    int k = 0;
    LogicTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        ModuleInstance& m = *type.at(1);
        for (std::size_t in = 0; in < m.inputLinks().size(); ++in)
            m.connectInput(static_cast<int>(in), static_cast<std::int16_t>(lists.findSorted(names[(k + in + 1) % names.size()])));
        ++k;
    });
    auto& masks = dynamic_cast<Mask&>(*engine.type(TypeId::Mask));
    masks.at(1)->toggleBit(6);
    masks.at(1)->toggleBit(0);
    dynamic_cast<Invert&>(*engine.type(TypeId::Invert)).at(0)->toggleBit(3);
    dynamic_cast<Shift&>(*engine.type(TypeId::Shift)).at(1)->setLeft(true);
    dynamic_cast<Shift&>(*engine.type(TypeId::Shift)).at(0)->setRot(true);
    dynamic_cast<GHold&>(*engine.type(TypeId::GHold)).at(1)->setTurbo(true);
    dynamic_cast<Flip&>(*engine.type(TypeId::Flip)).at(1)->setFeedBack(true);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    masks.at(1)->toggleBit(2);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    dynamic_cast<GHold&>(*engine.type(TypeId::GHold)).Recs[0].Turbo[5] = 2;  // kept as stored

    // A load gives the module numbers anew in the file's order of types, so the first reload settles them.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(masks.at(1)->pattern(), 65);
    EXPECT_EQ(dynamic_cast<Flip&>(*engine.type(TypeId::Flip)).at(1)->FeedBack, 1);
    EXPECT_EQ(dynamic_cast<GHold&>(*engine.type(TypeId::GHold)).Recs[0].Turbo[5], 2);
    EXPECT_EQ(*patchImage(engine), saved);
}

}  // namespace
}  // namespace veltmark
