#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/tables/TableCatalog.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

// TFit's spare word sits between the name and the connections, its 128 spare bytes after them; a file's
// values in both are carried as they are.
TEST(TableFiles, TFitKeepsItsSpareFieldsWhereTheFileHasThem) {
    TFitRecord r;
    r.Name = "TFit-1";
    r.Spare = 0x1234;
    r.SpareBytes[0] = 0xAB;
    r.SpareBytes[127] = 0xCD;
    const std::vector<std::uint8_t> bytes = encodeRecord(r);
    ASSERT_EQ(bytes.size(), 1174u + r.Name.size());
    const std::size_t spare = 18 + 2 + r.Name.size();
    EXPECT_EQ(bytes[spare], 0x34);
    EXPECT_EQ(bytes[spare + 1], 0x12);
    EXPECT_EQ(bytes[bytes.size() - 128], 0xAB);
    EXPECT_EQ(bytes.back(), 0xCD);
}

// A patch with two of each table type, wired to one another in two snapshots, saves, reloads and saves to
// the same bytes, TFit's spare fields included.
TEST(TableFiles, APatchOfEveryTableTypeSavesReloadsAndSavesAlike) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 2;
    std::vector<std::string> names;
    TableTypes::forEach([&]<class Type>(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        type.Create();
        names.push_back(type.Recs[0].Name);
    });
    ModLists& lists = engine.modLists;
    for (std::int16_t snapshot : {0, 1}) {
        engine.timers.CurrentSnapshot = snapshot;
        int k = snapshot;
        TableTypes::forEach([&]<class Type>(TypeId id) {
            ModuleInstance& m = *dynamic_cast<Type&>(*engine.type(id)).at(1);
            for (std::size_t in = 0; in < m.inputLinks().size(); ++in)
                m.connectInput(static_cast<int>(in), static_cast<std::int16_t>(lists.findSorted(names[(k + in) % names.size()])));
            ++k;
        });
        lists.PatchStoreAll();
    }
    engine.timers.CurrentSnapshot = 0;
    auto& fits = dynamic_cast<TFit&>(*engine.type(TypeId::TFit));
    fits.Recs[1].Spare = -2;
    fits.Recs[0].SpareBytes[40] = 99;

    // A load gives the module numbers anew in the file's order of types, so the first reload settles them.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(fits.Recs[1].Spare, -2);
    EXPECT_EQ(fits.Recs[0].SpareBytes[40], 99);
    EXPECT_EQ(fits.Recs[1].In.name(TFitInstance::kTable, 0), "TWrite-1");
    EXPECT_EQ(fits.Recs[1].In.name(TFitInstance::kTable, 1), "Table-1");
    EXPECT_EQ(*patchImage(engine), saved);
}

}  // namespace
}  // namespace veltmark
