/*
 * Checks the byte layout of the random types' file records and a full save-and-reload round trip.
 * bytesOf serialises one record through its visit method with a RecordWriter, so sizes and offsets
 * can be compared with the expected layout. The file head is read back through the same visit with
 * a RecordReader. The last test saves a patch of every random type, loads it, and requires a
 * second save to match byte for byte.
 */
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/random/FileRecordHead.h"
#include "modules/random/RandomFixture.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

struct RandomRecordsTest : test::RandomFixture {};

// The record is taken by value, and visit runs on that copy.
template <class R>
std::vector<std::uint8_t> bytesOf(R r) {
    std::vector<std::uint8_t> out;
    RecordWriter writer(out);
    r.visit(writer);
    return out;
}

// A blank record is the 18-byte head, an empty name, and per snapshot an empty name and a position for
// each input, then the type's own bytes.
TEST_F(RandomRecordsTest, BlankRecordsTakeTheirSlotsFixedBytes) {
    // The 18-byte head plus the two bytes that an empty name takes.
    constexpr std::size_t kHead = 18 + 2;
    // n inputs x 128 snapshots x (2 bytes for an empty name + 2 for a position).
    constexpr auto inputs = [](std::size_t n) { return n * 128 * (2 + 2); };
    EXPECT_EQ(bytesOf(Rand::Record{}).size(), kHead + inputs(3));
    EXPECT_EQ(bytesOf(Rand3::Record{}).size(), kHead + inputs(3) + 256);
    EXPECT_EQ(bytesOf(URand::Record{}).size(), kHead + inputs(3));
    // URanOut has no inputs. Its 256 bytes are 128 snapshots x one channel byte and one source
    // byte.
    EXPECT_EQ(bytesOf(URanOut::Record{}).size(), kHead + 256);
    EXPECT_EQ(bytesOf(RanPat::Record{}).size(), kHead + inputs(6) + 128);
    EXPECT_EQ(bytesOf(Prob::Record{}).size(), kHead + inputs(2));
    EXPECT_EQ(bytesOf(Corupt::Record{}).size(), kHead + inputs(4) + 256);

    URanOut::Record tap;
    tap.ChannelIndex[1] = 7;
    tap.SourceIndex[1] = 9;
    const std::vector<std::uint8_t> bytes = bytesOf(tap);
    // Snapshot 1's pair begins at kHead + 2, so the pair for snapshot s lies at kHead + 2s.
    EXPECT_EQ(bytes[kHead + 2], 7) << "the two bytes of a snapshot lie together";
    EXPECT_EQ(bytes[kHead + 3], 9);
}

// Exposes visitFileHead on its own, so the head can be encoded and decoded without any type's
// further bytes.
struct FileHeadProbe : FileRecordHead {
    template <class IO>
    void visit(IO& io) {
        visitFileHead(io);
    }
};

TEST_F(RandomRecordsTest, TheFileHeadCarriesItsEndAddressBeforeTheName) {
    FileHeadProbe head;
    head.InUse = -1;
    head.Left = 300;
    head.EndAdr = 0x01020304;
    head.Name = "File-1";
    const std::vector<std::uint8_t> bytes = bytesOf(head);
    // 22 bytes of head, the 4-byte end address included, then a 2-byte length prefix and the 6
    // characters of "File-1".
    ASSERT_EQ(bytes.size(), 22u + 2 + 6);
    // The end address is stored low byte first, at offsets 18 to 21.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 18, bytes.begin() + 22), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(bytes[22], 6);
    FileHeadProbe back;
    RecordReader reader(bytes);
    back.visit(reader);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(back.EndAdr, head.EndAdr);
    EXPECT_EQ(back.Name, head.Name);
    EXPECT_EQ(back.Left, 300);
}

// Three instances of every random type, the middle one deleted, with connections, ticked boxes, choices
// and reserved bytes: saved, reloaded and saved again, the file is the same.
TEST_F(RandomRecordsTest, APatchOfEveryRandomTypeSavesReloadsAndSavesTheSameBytes) {
    RandomTypes::forEach([&]<class Type>(TypeId id) {
        Type& t = type<Type>(id);
        for (int i = 0; i < 3; ++i) t.Create();
        // Unloading slot 1 leaves a gap that the reload must keep free.
        t.Unload(1);
        // Input k reads the constant 10k + mID, so inputs and instances differ. With at most six
        // inputs the largest is 10 x 5 + 2 = 52.
        for (ModuleInstance* m : {t.instance(0), t.instance(2)})
            for (int k = 0; k < static_cast<int>(m->inputLinks().size()); ++k) set(*m, k, 10 * k + m->mID);
    });
    type<Rand3>(TypeId::Rand3).at(2)->setTicked(true);
    type<RanPat>(TypeId::RanPat).at(0)->setTicked(true);
    type<Corupt>(TypeId::Corupt).at(2)->setTicked(true);
    type<Corupt>(TypeId::Corupt).Recs[2].Spare[127] = 9;
    type<Rand3>(TypeId::Rand3).Recs[0].Spare[5] = 4;
    type<URanOut>(TypeId::URanOut).at(2)->chooseChannel(100);
    type<URanOut>(TypeId::URanOut).at(2)->chooseSource(2);
    lists.PatchStoreAll();

    // The first load renumbers the modules, so only the save after it serves as the reference.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(*patchImage(engine), saved);

    EXPECT_TRUE(type<Rand3>(TypeId::Rand3).at(2)->ticked());
    EXPECT_TRUE(type<RanPat>(TypeId::RanPat).at(0)->ticked());
    EXPECT_FALSE(type<Corupt>(TypeId::Corupt).at(0)->ticked());
    EXPECT_EQ(type<Corupt>(TypeId::Corupt).Recs[2].Spare[127], 9);
    EXPECT_EQ(type<Rand3>(TypeId::Rand3).Recs[0].Spare[5], 4);
    EXPECT_EQ(type<URanOut>(TypeId::URanOut).at(2)->ChannelIndex, 100);
    EXPECT_EQ(type<URanOut>(TypeId::URanOut).at(2)->SourceIndex, 2);
    EXPECT_EQ(type<Rand>(TypeId::Rand).at(1), nullptr) << "the free slot stays free";
}

}  // namespace
}  // namespace veltmark
