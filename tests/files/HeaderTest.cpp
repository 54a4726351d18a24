/*
 * Checks the byte layout of the fixed patch header. It covers an empty engine's saved image, the
 * offset of every field once the engine's settings are filled in, the clamping, cutting and
 * trimming applied on save, and a round trip of a PatchHeader through its visitor. Small
 * little-endian readers pull 16- and 32-bit values and padded text out of the image that
 * patchImage returns, so each expectation names an absolute byte offset.
 */
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "files/PatchWriter.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// Reads a little-endian 16-bit field; the cast to int16 makes the bytes FE FF read as -2, which
// the play-list measure check relies on.
std::int16_t at16(const std::vector<std::uint8_t>& b, std::size_t offset) {
    return static_cast<std::int16_t>(b[offset] | (b[offset + 1] << 8));
}
// Reads a little-endian 32-bit field; the top byte is widened to unsigned before the shift by 24,
// so a byte of 0x80 or more does not shift into an int's sign bit.
std::int32_t at32(const std::vector<std::uint8_t>& b, std::size_t offset) {
    return static_cast<std::int32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[offset + 3]) << 24));
}
// Returns the raw bytes of a fixed-width text field with its padding, so tests can compare the
// trailing spaces exactly.
std::string text(const std::vector<std::uint8_t>& b, std::size_t offset, std::size_t length) {
    return std::string(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + length));
}

// With nothing created the image is the header alone: 8276 bytes, ending in the 129 old-type
// counts at 8018 (8018 + 2 × 129 = 8276), with the 68 new-type counts at 7591.
TEST(PatchHeader, AnEmptyPatchIsExactlyTheHeaderWithEveryCountZero) {
    Engine engine;
    const auto image = patchImage(engine);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->size(), 8276u);
    EXPECT_EQ(at32(*image, 257), 111);
    EXPECT_EQ(at32(*image, 261), 29);
    for (int k = 0; k < 68; ++k) EXPECT_EQ(at16(*image, 7591 + 2 * k), 0);
    for (int k = 0; k < 129; ++k) EXPECT_EQ(at16(*image, 8018 + 2 * k), 0);
}

// The offsets follow from the field sizes: 128 snapshot names of 24 bytes from 269 end at 3341,
// 1000 one-byte play-list snapshots end at 4341, and 1000 two-byte measures end at 6341.
TEST(PatchHeader, EveryFieldLiesAtItsOffset) {
    Engine engine;
    engine.utilities.UserName = "Ann";
    engine.utilities.PatchAuthor = "Bob";
    engine.timers.SnapshotCount = 3;
    engine.timers.CurrentSnapshot = 2;
    engine.timers.SnapshotNames[1] = "001 Verse";
    engine.timers.AbsClockA = 250;
    // 40000 does not fit a signed 16-bit field, so it is written as 32767 at 8001.
    engine.timers.AbsClockB = 40000;  // kept in 16 bits
    engine.modLists.CurrentPage = 5;
    engine.modLists.ValueBus[137] = 127;
    PatchSettings& s = engine.settings;
    engine.timers.Tempo = 133;
    s.MainWidth = 11490;
    s.MainHeight = 7500;
    s.playList.SongSnapshot[999] = 2;
    s.playList.SongMeasures[1] = -2;
    s.playList.SongSteps = 4;
    s.playList.SongEnd = 3;
    s.playList.SongBegin = 1;
    s.locks.LockPageHide = true;
    s.locks.LockModules = true;
    s.sliders.Values[15] = 99;
    // A 40-character label is cut to its 32-byte field; labels left empty are written as spaces.
    s.sliders.Labels[0] = std::string(40, 'L');
    s.sliders.Top = 1500;
    s.sliders.Left = -30;
    s.sliders.SendCtrl = 1;
    s.sliders.Channel = 16;
    s.sliders.CtrlGroup1 = 102;
    s.sliders.CtrlGroup2 = 110;

    const std::vector<std::uint8_t> b = *patchImage(engine);
    EXPECT_EQ(at16(b, 265), 2);
    EXPECT_EQ(at16(b, 267), 3);
    // Name 1 begins 24 bytes after name 0 and is padded with spaces to 24.
    EXPECT_EQ(text(b, 269 + 24, 24), "001 Verse" + std::string(15, ' '));
    EXPECT_EQ(b[3341 + 999], 2);
    EXPECT_EQ(at16(b, 4341 + 2), -2);
    EXPECT_EQ(at16(b, 6341), 4);
    EXPECT_EQ(at16(b, 6343), 3);
    EXPECT_EQ(at16(b, 6345), 1);
    EXPECT_EQ(at16(b, 6347), 133);
    EXPECT_EQ(at16(b, 6349), 5);
    EXPECT_EQ(text(b, 6993, 32), "Bob" + std::string(29, ' '));
    EXPECT_EQ(text(b, 7025, 32), "Ann" + std::string(29, ' '));
    EXPECT_EQ(b[7057 + 15], 99);
    EXPECT_EQ(text(b, 7073, 32), std::string(32, 'L'));
    EXPECT_EQ(text(b, 7073 + 32, 32), std::string(32, ' '));
    EXPECT_EQ(at16(b, 7585), 1500);
    EXPECT_EQ(at16(b, 7587), 0);  // twips are clamped to 0..32767
    EXPECT_EQ(b[7733], 1);
    EXPECT_EQ(b[7734], 0);
    EXPECT_EQ(b[7735], 1);
    EXPECT_EQ(at16(b, 7999), 250);
    EXPECT_EQ(at16(b, 8001), 32767);
    EXPECT_EQ(at16(b, 8003), 3);
    EXPECT_EQ(at16(b, 8005), 1);
    EXPECT_EQ(at16(b, 8007), 0);
    EXPECT_EQ(b[8009], 1);
    EXPECT_EQ(b[8010], 16);
    EXPECT_EQ(b[8011], 102);
    EXPECT_EQ(b[8012], 110);
    EXPECT_EQ(b[8013], 127);
    EXPECT_EQ(at16(b, 8014), 11490);
    EXPECT_EQ(at16(b, 8016), 7500);

    // The 1,168 reserved bytes are zero.
    for (auto [offset, length] : {std::pair{0, 257}, {6351, 642}, {7727, 6}, {7736, 263}})
        for (int i = 0; i < length; ++i) EXPECT_EQ(b[offset + i], 0) << offset + i;
}

// With no stored author, the saving user's name fills both the author and the user field, yet the
// engine's PatchAuthor stays empty: writing the image changes no engine state.
TEST(PatchHeader, ANewPatchsFirstSaverBecomesItsAuthor) {
    Engine engine;
    engine.utilities.UserName = "Bob";
    const std::vector<std::uint8_t> b = *patchImage(engine);
    EXPECT_EQ(text(b, 6993, 32), text(b, 7025, 32));
    EXPECT_EQ(text(b, 6993, 3), "Bob");
    EXPECT_TRUE(engine.utilities.PatchAuthor.empty());
}

// The 40-character author "  " + 30 A + 8 B is first cut to 32 characters ("  " + 30 A), then
// trimmed to the 30 A, then padded back to 32 with two spaces; trimming before cutting would keep
// two B.
TEST(PatchHeader, ALongAuthorIsCutTo32CharactersThenTrimmed) {
    Engine engine;
    engine.utilities.UserName = "Ann";
    engine.utilities.PatchAuthor = "  " + std::string(30, 'A') + "BBBBBBBB";
    const std::vector<std::uint8_t> b = *patchImage(engine);
    EXPECT_EQ(text(b, 6993, 32), std::string(30, 'A') + "  ");
}

// Uses the last index of each array (snapshot name 127, old count 128, new count 67), so a short
// array would drop them; re-encoding the read header must give back the same bytes.
TEST(PatchHeader, ReadsBackWhatItWrites) {
    PatchHeader h = test::acceptedHeader();
    h.SnapshotNames[127] = "127 Last" + std::string(16, ' ');
    h.OldTypeCounts[128] = 4;
    h.NewTypeCounts[67] = 128;
    h.MainWidth = 9000;
    const std::vector<std::uint8_t> bytes = test::headerBytes(h);
    ASSERT_EQ(bytes.size(), PatchHeader::kBytes);
    PatchHeader read;
    RecordReader in(bytes);
    read.visit(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(read.SnapshotNames[127], h.SnapshotNames[127]);
    EXPECT_EQ(read.OldTypeCounts[128], 4);
    EXPECT_EQ(read.NewTypeCounts[67], 128);
    EXPECT_EQ(read.MainWidth, 9000);
    EXPECT_EQ(encodeRecord(read), bytes);
}

}  // namespace
}  // namespace veltmark
