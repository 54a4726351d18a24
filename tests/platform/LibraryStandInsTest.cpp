/*
 * Calls small library helpers directly with fixed inputs: mapping a draw in [0, 1) onto an
 * inclusive integer range and reseeding a generator, 32-bit logical shifts and byte picking, grey
 * levels and RGB-to-CMYK of packed colours, reading and writing whole files as byte vectors,
 * converting text to and from bytes, and replacing or removing text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/BitsAndColours.h"
#include "platform/ByteArrays.h"
#include "platform/LibraryRandom.h"
#include "platform/TextEdits.h"

namespace veltmark {
namespace {

// 1 - 2^-24, the top of the draw range, so it checks the high bound is reached but never exceeded.
constexpr float kTop = 0x1.fffffep-1f;  // the largest value below 1

TEST(LibraryRandomTest, TheRangeDrawCoversItsBoundsBothIncluded) {
    const struct {
        float r;
        int low, high, value;
    } cases[] = {{0.0f, 0, 0, 0},   {kTop, 0, 0, 0},     {0.0f, 0, 1, 0},    {0.49f, 0, 1, 0}, {0.5f, 0, 1, 1},
                 {kTop, 0, 1, 1},   {kTop, 0, 127, 127}, {kTop, 0, 99, 99},  {0.0f, -2, 2, -2}, {kTop, -2, 2, 2},
                 {kTop, 20, 10, 20}, {0.0f, 20, 10, 10}, {kTop, 0, 255, 255}};
    // 0.49 on 0..1 gives 0 and 0.5 gives 1, so the draw is split into high - low + 1 equal parts;
    // with low 20 and high 10 the range still runs 10..20, the bounds taken in either order.
    for (const auto& c : cases) EXPECT_EQ(RandomInRange(c.r, c.low, c.high), c.value) << c.r << " " << c.low << ".." << c.high;
}

TEST(LibraryRandomTest, TheSameSeedGivesTheSameSequence) {
    UniformRandom a, b;
    SeedRandom(a, 100);
    // b has drawn once before seeding, so equal sequences show that seeding resets the generator's
    // whole state.
    b.draw();
    SeedRandom(b, 100);
    std::vector<int> x, y;
    for (int i = 0; i < 50; ++i) {
        x.push_back(RandomInRange(a, 0, 1));
        y.push_back(RandomInRange(b, 0, 1));
    }
    EXPECT_EQ(x, y);
    // Both values must appear in 50 draws, so the sequence is not stuck on one value.
    EXPECT_NE(std::count(x.begin(), x.end(), 0), 0);
    EXPECT_NE(std::count(x.begin(), x.end(), 1), 0);
}

TEST(BitsAndColoursTest, ShiftsAreLogicalAndBytesCountFromTheLowest) {
    // An arithmetic shift of -1 would stay -1, so 0xF shows the shift is logical; counts of 32 or
    // more give 0 instead of undefined behaviour.
    static_assert(ShiftRight32(-1, 28) == 0xF);
    static_assert(ShiftRight32(-1, 32) == 0);
    static_assert(ShiftLeft32(1, 31) == static_cast<std::int32_t>(0x80000000u));
    static_assert(ShiftLeft32(3, 40) == 0);
    static_assert(ByteOf(0x11223344, 0) == 0x44 && ByteOf(0x11223344, 3) == 0x11 && ByteOf(-1, 3) == 0xFF);
    // Byte index 0 is the lowest byte; an index past 3 gives 0.
    static_assert(ByteOf(0x11223344, 4) == 0);
}

TEST(BitsAndColoursTest, GreyIsLumaAndCmykFollowsTheStandardFormula) {
    const auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
    // Cyan sits in the lowest byte and black in the top one, shifted as unsigned so 255 << 24 does
    // not overflow a signed int.
    const auto cmyk = [](int c, int m, int y, int k) { return static_cast<std::int32_t>(c | m << 8 | y << 16 | static_cast<std::uint32_t>(k) << 24); };
    EXPECT_EQ(GreyLevel(rgb(255, 255, 255)), 255);
    EXPECT_EQ(GreyLevel(rgb(0, 0, 0)), 0);
    // The red, green and blue weights 76, 150 and 29 sum to 255, so white gives 255.
    EXPECT_EQ(GreyLevel(rgb(255, 0, 0)), 76);
    EXPECT_EQ(GreyLevel(rgb(0, 255, 0)), 150);
    EXPECT_EQ(GreyLevel(rgb(0, 0, 255)), 29);
    EXPECT_EQ(RgbToCmyk(rgb(255, 255, 255)), cmyk(0, 0, 0, 0));
    EXPECT_EQ(RgbToCmyk(rgb(0, 0, 0)), cmyk(0, 0, 0, 255));
    EXPECT_EQ(RgbToCmyk(rgb(255, 0, 0)), cmyk(0, 255, 255, 0));
    // K = 255 - 128 = 127; magenta is (1 - 64/255 - 127/255) / (128/255) = 0.5, giving 128, and
    // yellow comes out full at 255.
    EXPECT_EQ(RgbToCmyk(rgb(128, 64, 0)), cmyk(0, 128, 255, 127));
}

TEST(ByteArraysTest, WholeFilesAndTextsAsBytes) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "veltmark-byte-arrays";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "data.bin";
    // 10, 13 and 26 are included to check that no byte is changed on the way to disk and back.
    const std::vector<std::uint8_t> bytes{0, 255, 10, 13, 26, 7};
    ASSERT_TRUE(DxWriteArray(file, bytes));
    std::vector<std::uint8_t> back{1, 2};
    // `back` starts as {1, 2}, so equality shows the read replaces the contents instead of
    // appending.
    ASSERT_TRUE(DxReadArray(file, back));
    EXPECT_EQ(back, bytes);
    EXPECT_TRUE(FileExistsTest(file));
    EXPECT_FALSE(FileExistsTest(folder));
    EXPECT_FALSE(DxReadArray(folder / "missing.bin", back));
    // A failed read leaves the vector empty rather than holding the earlier bytes.
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(FileExistsTest(folder / "missing.bin"));
    EXPECT_FALSE(DxWriteArray(folder / "no-folder" / "x.bin", bytes));
    std::filesystem::remove_all(folder);

    // Each UTF-8 character becomes one byte: é becomes 0xE9 and the euro sign 0x80.
    EXPECT_EQ(DxStrToArray("A\xC3\xA9\xE2\x82\xAC"), (std::vector<std::uint8_t>{'A', 0xE9, 0x80}));
    const std::vector<std::uint8_t> text{'B', 0xE9, 0x80, 'z'};
    EXPECT_EQ(DxStrFromArray(text, 3), "B\xC3\xA9\xE2\x82\xAC");
    // The count caps how many bytes are converted; 3 stops before 'z', and 99, beyond the size,
    // takes all four.
    EXPECT_EQ(DxStrFromArray(text, 99), "B\xC3\xA9\xE2\x82\xACz");
}

TEST(TextEditsTest, EveryOccurrenceIsEditedOnceWithCaseCounting) {
    // The match is case-sensitive, so ".MID" is left alone.
    EXPECT_EQ(ReplaceText("a.mid a.MID a.mid", ".mid", ".mfx"), "a.mfx a.MID a.mfx");
    EXPECT_EQ(ReplaceText("aaa", "a", "aa"), "aaaaaa") << "replacements are not searched again";
    // An empty pattern matches nothing and the text comes back unchanged.
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
    EXPECT_EQ(RemoveText("C:\\x\\song.mid", ".mid"), "C:\\x\\song");
    EXPECT_EQ(RemoveText("abab", "ab"), "");
    EXPECT_TRUE(TextNotEmpty(" "));
    EXPECT_FALSE(TextNotEmpty(""));
}

}  // namespace
}  // namespace veltmark
