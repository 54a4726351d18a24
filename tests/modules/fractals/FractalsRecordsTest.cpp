/*
 * Checks the saved records of the fractals group's types. Blank records of Fractal, FracOut,
 * Chaos, FunGen and NumGen must come to fixed sizes, built from a shared head, per-input snapshot
 * bytes and each type's own bytes. A patch using every type must survive save, reload and save
 * again with the same bytes and the same settings.
 */
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/fractals/FractalsFixture.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

struct FractalsRecordsTest : test::FractalsFixture {};

// Serialises a record by handing a RecordWriter to its visit, and returns the bytes written.
template <class R>
std::vector<std::uint8_t> bytesOf(R r) {
    std::vector<std::uint8_t> out;
    RecordWriter writer(out);
    r.visit(writer);
    return out;
}

// A blank record is the 18-byte head, an empty name, and per snapshot an empty name and a position for
// each input, then the type's own bytes.
TEST_F(FractalsRecordsTest, BlankRecordsTakeTheirSlotsFixedBytes) {
    // The 18-byte head plus the 2 bytes of an empty name.
    constexpr std::size_t kHead = 18 + 2;
    // For n inputs, 128 snapshots each hold a 2-byte empty name and a 2-byte position.
    constexpr auto inputs = [](std::size_t n) { return n * 128 * (2 + 2); };
    // Fractal: 20 + 5 x 512 + 512 = 3092 bytes.
    EXPECT_EQ(bytesOf(Fractal::Record{}).size(), kHead + inputs(5) + 4 * 128);
    EXPECT_EQ(bytesOf(FracOut::Record{}).size(), kHead + inputs(2) + 3 * 128);
    EXPECT_EQ(bytesOf(Chaos::Record{}).size(), kHead + inputs(5) + 128 + 256);
    EXPECT_EQ(bytesOf(FunGen::Record{}).size(), kHead + inputs(4) + 128);
    EXPECT_EQ(bytesOf(NumGen::Record{}).size(), kHead + inputs(7) + 2 * 128);

    Fractal::Record f;
    f.Algorithm[0] = 9;
    f.Turbo[0] = 1;
    const std::vector<std::uint8_t> bytes = bytesOf(f);
    // The type's own bytes open with 128 reserved bytes, so Algorithm starts at +128 and Turbo at
    // +256.
    EXPECT_EQ(bytes[kHead + inputs(5) + 128], 9) << "the figures follow the reserved bytes";
    EXPECT_EQ(bytes[kHead + inputs(5) + 256], 1);
}

// Three instances of every type of the group, the middle one deleted, with connections and choices, and
// bytes no panel writes: saved, reloaded and saved again, the file is the same.
TEST_F(FractalsRecordsTest, APatchOfEveryFractalsTypeSavesReloadsAndSavesTheSameBytes) {
    // For each type: three instances, the middle one unloaded, and each input of the other two set
    // to a distinct value 10k + mID.
    FractalsTypes::forEach([&]<class Type>(TypeId id) {
        Type& t = type<Type>(id);
        for (int i = 0; i < 3; ++i) t.Create();
        t.Unload(1);
        for (ModuleInstance* m : {t.instance(0), t.instance(2)})
            for (int k = 0; k < static_cast<int>(m->inputLinks().size()); ++k) set(*m, k, 10 * k + m->mID);
    });
    type<Fractal>(TypeId::Fractal).at(2)->chooseFigure(13);
    type<Fractal>(TypeId::Fractal).at(2)->setTurbo(true);
    // Reserved bytes that no panel writes must still survive the round trip.
    type<Fractal>(TypeId::Fractal).Recs[0].Reserved2[3] = 7;
    type<FracOut>(TypeId::FracOut).at(2)->setReadsX(true);
    type<FracOut>(TypeId::FracOut).at(2)->chooseSource(2);
    type<Chaos>(TypeId::Chaos).at(0)->choose(ChaosInstance::kHenon);
    type<Chaos>(TypeId::Chaos).Recs[2].Reserved[255] = 5;
    type<FunGen>(TypeId::FunGen).at(2)->choose(FunGenInstance::kSmoothRandom);
    type<NumGen>(TypeId::NumGen).at(0)->setTicked(true);
    lists.PatchStoreAll();

    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    // The reference is the save taken after one reload, and a second reload must reproduce it
    // exactly.
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(*patchImage(engine), saved);

    EXPECT_EQ(type<Fractal>(TypeId::Fractal).at(2)->figure(), 13);
    EXPECT_TRUE(type<Fractal>(TypeId::Fractal).at(2)->turbo());
    EXPECT_EQ(type<Fractal>(TypeId::Fractal).Recs[0].Reserved2[3], 7);
    EXPECT_TRUE(type<FracOut>(TypeId::FracOut).at(2)->readsX());
    EXPECT_EQ(type<FracOut>(TypeId::FracOut).at(2)->Source, 2);
    EXPECT_EQ(type<Chaos>(TypeId::Chaos).at(0)->chosen(), ChaosInstance::kHenon);
    EXPECT_EQ(type<Chaos>(TypeId::Chaos).Recs[2].Reserved[255], 5);
    EXPECT_EQ(type<FunGen>(TypeId::FunGen).at(2)->chosen(), FunGenInstance::kSmoothRandom);
    EXPECT_TRUE(type<NumGen>(TypeId::NumGen).at(0)->ticked());
    EXPECT_EQ(type<Fractal>(TypeId::Fractal).at(1), nullptr) << "the free slot stays free";
}

}  // namespace
}  // namespace veltmark
