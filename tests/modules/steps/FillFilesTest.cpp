/*
 * Checks how a fill buffer travels through sequence files and through text. Appends stack 128-byte
 * sequences in one file. A load reads from a byte offset into the buffer and returns how many
 * bytes it took. Loaded bytes are masked to 7 bits, and positions past the bytes read keep their
 * old values. A missing file returns -1 and writes nothing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "modules/steps/FillSeqFile.h"
#include "modules/steps/FillText.h"

namespace veltmark {
namespace {

// Builds from, from+1, ... masked to 0..127, so ramp(20) ends at (20 + 127) & 127 = 19.
FillValues ramp(int from) {
    FillValues v;
    for (int i = 0; i < kFillValues; ++i) v[i] = static_cast<std::uint8_t>((from + i) & 127);
    return v;
}

TEST(SeqFile, ThreeAppendsMake384BytesAndALoadFromAPositionReadsTheSecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.seq"));
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(SaveSeqFile(path, ramp(n * 10), true));
    EXPECT_EQ(QFile(path).size(), 384);

    FillValues v{};
    // Offset 128 is the first byte of the second appended sequence, which is ramp(10).
    EXPECT_EQ(LoadSeqFile(path, 1 * 128 + 0, v), 128);
    EXPECT_EQ(v, ramp(10));
    // Offset 261 leaves 384 - 261 = 123 bytes to read, and v[0] is ramp(20)[5] = 25.
    EXPECT_EQ(LoadSeqFile(path, 2 * 128 + 5, v), 123);  // sequence 2 from its value 5 on: what is left
    EXPECT_EQ(v[0], 25);
    EXPECT_EQ(v[122], (20 + 127) & 127);
    EXPECT_EQ(v[123], ramp(10)[123]);  // past the bytes read nothing changes

    ASSERT_TRUE(SaveSeqFile(path, ramp(5), false));  // a plain save is the whole file
    EXPECT_EQ(QFile(path).size(), 128);
}

TEST(SeqFile, AnyFileLoadsAsSevenBitValuesAndAFailureChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AB\xC1");
    f.close();
    FillValues v;
    v.fill(9);
    // The three bytes give a count of 3, and 0xC1 masked to 7 bits is 65.
    EXPECT_EQ(LoadSeqFile(path, 0, v), 3);
    EXPECT_EQ(v[0], 65);
    EXPECT_EQ(v[2], 0xC1 & 127);
    EXPECT_EQ(v[3], 9);
    // An offset past the end reads zero bytes and returns 0, not -1, and leaves the buffer as it
    // was.
    EXPECT_EQ(LoadSeqFile(path, 500, v), 0);
    EXPECT_EQ(v[0], 65);

    EXPECT_EQ(LoadSeqFile(dir.filePath(QStringLiteral("missing.seq")), 0, v), -1);
    EXPECT_EQ(v[0], 65);
    EXPECT_FALSE(SaveSeqFile(dir.filePath(QStringLiteral("no/such/folder.seq")), v, false));
}

TEST(FillText, ValuesTravelAs128CharactersAndShortTextChangesOnlyItsLength) {
    const FillValues values = ramp(60);
    // ramp(60) starts with 60, which is the character '<'.
    const QString text = FillValuesToText(values);
    ASSERT_EQ(text.size(), 128);
    EXPECT_EQ(text[0], QLatin1Char('<'));  // 60

    FillValues back{};
    FillValuesFromText(text, back);
    EXPECT_EQ(back, values);

    back.fill(200);
    // Two characters write positions 0 and 1; the other positions are masked in place, so 200
    // becomes 72.
    FillValuesFromText(QStringLiteral("AB"), back);
    EXPECT_EQ(back[0], 65);
    EXPECT_EQ(back[1], 66);
    EXPECT_EQ(back[2], 200 & 127);  // every value keeps 7 bits
}

}  // namespace
}  // namespace veltmark
