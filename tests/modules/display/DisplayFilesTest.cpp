#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/display/DisplayFixture.h"

namespace veltmark {
namespace {

using DisplayFiles = test::DisplayFixture;

// A patch with every display type, connected, with settings and names away from the defaults in two
// snapshots and every reserved byte set, and notes whose texts and picture names hold Windows-1252
// characters and line breaks, saves, reloads and saves to the same bytes.
TEST_F(DisplayFiles, APatchOfEveryDisplayTypeSavesReloadsAndSavesAlike) {
    timers.SnapshotCount = 2;
    std::vector<ModuleTypeProcs*> types;
    DisplayTypes::forEach([&]<class>(TypeId id) { types.push_back(engine.type(id)); });
    for (ModuleTypeProcs* t : types) {
        t->Create();
        ModuleInstance& m = *t->instance(0);
        for (std::size_t in = 0; in < m.inputLinks().size(); ++in) connectVal(m, static_cast<int>(in), static_cast<int>(in % 4) + 1);
    }
    auto& tones = type<ToneTbl>(TypeId::ToneTbl);
    auto& names = type<Tnames>(TypeId::Tnames);
    tones.at(0)->setCounts(true);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    tones.at(0)->setCounts(false);
    connect(*type<Meter>(TypeId::Meter).at(0), 2, "Val-4");
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 0;
    names.Recs[0].TableName[3] = "Caf\xC3\xA9 chords         ";
    names.Recs[0].TableName[4] = std::string("Pad\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    for (std::uint8_t& b : names.Recs[0].Reserved) b = 0xA5;
    for (std::uint8_t& b : type<Tempox>(TypeId::Tempox).Recs[0].Reserved) b = 0x5A;
    for (std::uint8_t& b : type<IPLink>(TypeId::IPLink).Recs[0].Reserved) b = 0x11;
    const std::string note = "Caf\xC3\xA9 \xE2\x82\xAC 5\n\xE2\x80\x9Cquoted\xE2\x80\x9D\r\nend \xE2\x80\x94";
    const std::string pictureName = "C:\\Bilder\\Gr\xC3\xBC\xC3\x9F.bmp";
    type<Info>(TypeId::Info).at(0)->typeText(note);
    type<Info>(TypeId::Info).at(0)->setSize(2400, 900);
    type<InfoButton>(TypeId::InfoButton).at(0)->closed("Na\xC3\xAFve\n\n\xC2\xB1 2", 3000, 2000);
    type<InfoPic>(TypeId::InfoPic).Recs[0].Content = pictureName;
    type<InfoButPic>(TypeId::InfoButPic).at(0)->choose(pictureName);

    // A load gives the module numbers anew in the file's order of types, so the first reload settles them.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(*patchImage(engine), saved);

    EXPECT_EQ(names.Recs[0].TableName[3], "Caf\xC3\xA9 chords         ");
    EXPECT_EQ(names.Recs[0].TableName[4], std::string("Pad\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    EXPECT_EQ(names.Recs[0].Reserved[127], 0xA5);
    EXPECT_EQ(type<Info>(TypeId::Info).at(0)->text(), note);
    EXPECT_EQ(type<Info>(TypeId::Info).Recs[0].Width, 2400);
    EXPECT_EQ(type<InfoButton>(TypeId::InfoButton).at(0)->text(), "Na\xC3\xAFve\n\n\xC2\xB1 2");
    EXPECT_EQ(type<InfoButton>(TypeId::InfoButton).Recs[0].Height, 2000);
    EXPECT_EQ(type<InfoPic>(TypeId::InfoPic).at(0)->fileName(), pictureName);
    EXPECT_EQ(type<InfoPic>(TypeId::InfoPic).Recs[0].Width, 720) << "no such picture: the stored size stays";
    EXPECT_EQ(type<InfoButPic>(TypeId::InfoButPic).at(0)->fileName(), pictureName);
    EXPECT_EQ(type<Tempox>(TypeId::Tempox).Recs[0].Reserved[0], 0x5A);
    EXPECT_EQ(tones.Recs[0].Offset[0], 1);
    EXPECT_EQ(tones.Recs[0].Offset[1], 0);
    EXPECT_TRUE(tones.at(0)->counts());
    EXPECT_EQ(type<Meter>(TypeId::Meter).Recs[0].In.name(2, 1), "Val-4");
    EXPECT_EQ(type<Meter>(TypeId::Meter).Recs[0].In.name(2, 0), "Val-3");
}

}  // namespace
}  // namespace veltmark
