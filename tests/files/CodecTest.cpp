/*
 * Tests Windows-1252 conversion and ordering and the binary record format. RecordWriter appends
 * little-endian numbers, length-prefixed or fixed strings, two-dimensional arrays and growable
 * arrays to a byte vector, and RecordReader reads them back from one. Strings are converted to
 * Windows-1252 on the way out. The reader tests pin that a failed read leaves its target unchanged
 * and that the ok flag reports the failure.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Inputs.h"
#include "platform/RecordCodec.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

// Truncates each int to a byte, so expected bytes can be written as plain numbers.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST(Windows1252, EveryByteTurnsIntoUtf8AndBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    // All 256 bytes, the control range included, must come back through UTF-8 unchanged.
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, TheHighCharactersAreThoseOfTheCodePage) {
    EXPECT_EQ(fromWindows1252("\x80"), "\u20AC");
    EXPECT_EQ(fromWindows1252("\x93q\x94"), "\u201Cq\u201D");
    EXPECT_EQ(fromWindows1252("\xE9t\xE9"), "\u00E9t\u00E9");
    EXPECT_EQ(fromWindows1252("\x9F"), "\u0178");
    EXPECT_EQ(toWindows1252("\u20AC \u00FC \u2122"), "\x80 \xFC \x99");
}

TEST(Windows1252, WhatTheCodePageLacksBecomesAQuestionMark) {
    // Each code point the page lacks turns into one '?', whatever its UTF-8 length.
    EXPECT_EQ(toWindows1252("\u4E2D\u6587"), "??");
    EXPECT_EQ(toWindows1252("a\U0001F600b"), "a?b");
    EXPECT_EQ(toWindows1252("\u0080"), "?");  // 0x80 is the euro sign, so this control has no byte
    EXPECT_EQ(toWindows1252("x\xC3"), "x?");   // a sequence cut short
    EXPECT_EQ(toWindows1252("\xC0\xAF"), "??"); // an overlong form
}

TEST(Windows1252, TextsOrderByTheBytesTheyAreSavedAs) {
    const struct {
        const char* a;
        const char* b;
    } ordered[] = {
        {"A", "a"},
        {"a", "ab"},
        {"", "a"},
        {"z", "\u20AC"},             // 0x7A before 0x80
        {"\u20AC", "\u0160"},        // 0x80 before 0x8A, though U+20AC is above U+0160
        {"\u0178", "\u00A0"},        // 0x9F before 0xA0
        {"\u2122", "\u00E9"},        // 0x99 before 0xE9
        {"\u00E9", "\u00FF"},
        {"x\u20ACb", "x\u00E9a"},    // the first differing character decides
        {"?", "\u4E2D"},             // the ideograph is saved as '?': alike, kept apart by its UTF-8 bytes
        {"\u4E2D", "@"},
        {"\xC3", "\u00E9"},          // a sequence cut short is saved as '?' too
    };
    // Each pair must compare strictly in one direction only, and the saved bytes must agree or
    // tie.
    for (const auto& c : ordered) {
        EXPECT_TRUE(windows1252Less(c.a, c.b)) << c.a << " < " << c.b;
        EXPECT_FALSE(windows1252Less(c.b, c.a)) << c.b << " < " << c.a;
        EXPECT_LE(toWindows1252(c.a), toWindows1252(c.b)) << c.a;
    }
    for (const char* same : {"", "abc", "\u20AC\u00E9"}) EXPECT_FALSE(windows1252Less(same, same)) << same;
}

// The length is 16 bits, little-endian: 300 is 0x012C, giving bytes 44 and 1 before the 300
// characters.
TEST(RecordWriter, AVariableStringIsItsLengthThenItsCharacters) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    out.str("Div-1");
    EXPECT_EQ(bytes, bytesOf({5, 0, 'D', 'i', 'v', '-', '1'}));

    bytes.clear();
    out.str(std::string(300, 'x'));
    ASSERT_EQ(bytes.size(), 302u);
    EXPECT_EQ(bytes[0], 44);
    EXPECT_EQ(bytes[1], 1);

    bytes.clear();
    out.str("");
    EXPECT_EQ(bytes, bytesOf({0, 0}));

    bytes.clear();
    // The length counts bytes after conversion, 3 here, not the 5 UTF-8 bytes passed in.
    out.str("\u00C9t\u00E9");  // one byte per character in the file
    EXPECT_EQ(bytes, bytesOf({3, 0, 0xC9, 't', 0xE9}));
}

TEST(RecordWriter, AStringLongerThanALengthCanCountIsCut) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    out.str(std::string(70000, 'a'));
    // 65535 is the largest 16-bit length and is written as 0xFF 0xFF.
    EXPECT_EQ(bytes.size(), 2u + 65535u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
}

TEST(RecordWriter, NumbersAreLittleEndianOfTheirExactWidth) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    out.u8(0xAB);
    out.i16(-2);
    out.i32(0x01020304);
    out.f32(1.0f);
    out.f64(-2.0);
    // -2 as 16 bits is FE FF; 1.0f is 0x3F800000 and -2.0 is 0xC000000000000000, each stored low
    // byte first.
    EXPECT_EQ(bytes, bytesOf({0xAB, 0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}));

    RecordReader in(bytes);
    std::uint8_t b = 0;
    std::int16_t s = 0;
    std::int32_t l = 0;
    float f = 0;
    double d = 0;
    in.u8(b);
    in.i16(s);
    in.i32(l);
    in.f32(f);
    in.f64(d);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.0);
    // The reader consumed all 1 + 2 + 4 + 4 + 8 = 19 bytes.
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(RecordWriter, FixedStringsArePaddedWithBlanksOrCut) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    // Short text is padded with blanks to the full width of 24.
    out.fixed("Snapshot 1", 24);
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "Snapshot 1");
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.end()), std::string(14, ' '));

    bytes.clear();
    out.fixed(std::string(40, 'L'), 32);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(32, 'L'));

    // Read back, the field keeps its padding, so it is written again unchanged.
    std::string read;
    RecordReader in(bytes);
    in.fixed(read, 32);
    EXPECT_EQ(read, std::string(32, 'L'));
}

TEST(RecordWriter, TwipsKeptIn16BitsAreClampedToTheirRange) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    // 40000 clamps to 32767 (FF 7F), -15 clamps to 0, and 1234 is 0x04D2.
    out.i32as16(40000);
    out.i32as16(-15);
    out.i32as16(1234);
    EXPECT_EQ(bytes, bytesOf({0xFF, 0x7F, 0, 0, 0xD2, 0x04}));
}

TEST(RecordWriter, ArraysOfTwoDimensionsLieWithTheFirstIndexFastest) {
    InputTable<3> table;
    table.name(2, 0) = "a";
    table.name(0, 1) = "b";
    table.pos(1, 1) = 7;
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    // Each empty name is two zero bytes, so the first eleven bytes read: inputs 0 and 1 empty,
    // input 2 "a", then input 0 of snapshot 1 "b" and the start of input 1.
    out.strings(table.Name);
    // Inputs 0, 1, 2 of snapshot 0, then those of snapshot 1.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 11),
              bytesOf({0, 0, 0, 0, 1, 0, 'a', 1, 0, 'b', 0}));
    bytes.clear();
    out.i16s(table.Pos);
    // Element (1, 1) is at index 1 + 3 * 1 = 4, two bytes each, so its low byte is byte 8.
    EXPECT_EQ(bytes[2 * (1 + 3 * 1)], 7);
}

TEST(RecordWriter, AGrowableArrayHasATenByteDescriptor) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    out.growable(std::vector<std::int32_t>{1, -1});
    // The descriptor is a 16-bit 1, a 32-bit count of 2 and four zero bytes, followed by the two
    // values.
    EXPECT_EQ(bytes, bytesOf({1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    std::vector<std::int32_t> read;
    RecordReader in(bytes);
    in.growable(read);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(read, (std::vector<std::int32_t>{1, -1}));
}

TEST(RecordReader, NeverReadsPastTheEnd) {
    const std::vector<std::uint8_t> shortString = bytesOf({5, 0, 'D', 'i'});
    RecordReader in(shortString);
    std::string s = "kept";
    // Only two of the five characters are there, so the read fails and s keeps its value.
    in.str(s);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(s, "kept");
    std::int16_t after = 9;
    // Two bytes remain, yet this read leaves its target unchanged too, so a failure holds for
    // later reads.
    in.i16(after);
    EXPECT_EQ(after, 9);

    const std::vector<std::uint8_t> oneByte = bytesOf({1});
    RecordReader in2(oneByte);
    std::int16_t v = 3;
    in2.i16(v);
    EXPECT_FALSE(in2.ok());
    EXPECT_EQ(v, 3);
}

TEST(RecordReader, AGrowableCountBeyondTheFileFailsBeforeAnythingIsAllocated) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    // A count of 0x7FFFFFFF with only four bytes after it must fail, leaving read at its single
    // element 4.
    out.growableDescriptor(0x7FFFFFFF);
    out.i32(5);
    std::vector<std::int32_t> read{4};
    RecordReader in(bytes);
    in.growable(read);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(read, std::vector<std::int32_t>{4});

    bytes.clear();
    // A hand-built descriptor with a count of -1 must fail too.
    out.i16(1);
    out.i32(-1);
    out.i32(0);
    RecordReader negative(bytes);
    negative.growable(read);
    EXPECT_FALSE(negative.ok());
}

}  // namespace
}  // namespace veltmark
