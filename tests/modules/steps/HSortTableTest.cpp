/*
 * Checks the table of harmonic sort keys: twelve keys of twelve pitch-class positions each, with
 * kHSortEmpty marking unused positions, and a name for each key. fillDefaultsIfEmpty adds the
 * built-in keys only to an empty table. storeKeyText turns typed text into classes, and
 * randomKeyText mixes kept built-in positions with unused classes. The file holds a 4-byte current
 * key, 144 entry bytes, then each name as a 2-byte length followed by its bytes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "modules/steps/FillRandomSource.h"
#include "modules/steps/HSortTable.h"

namespace veltmark {
namespace {

struct ScriptedRandom : FillRandomSource {
    std::vector<int> draws;
    std::size_t next = 0;
    // Returns the scripted draws in order, then a once the script runs out, each clamped into
    // a..b.
    int between(int a, int b) override { return std::clamp(next < draws.size() ? draws[next++] : a, a, b); }
};

TEST(HSortTable, AnEmptyTableGetsTheBuiltInKeysAndEmptiesTheRest) {
    HSortTable t;
    t.HSortKeyNames[5] = "mine";
    t.fillDefaultsIfEmpty();
    // Keys 0 and 2 get built-in orders and key 1 a built-in name, key 3 stays empty, and a name
    // already set survives.
    EXPECT_EQ(t.keyText(0), "0 7 5 4 3 9 8 2 10 6 11 1");
    EXPECT_EQ(t.keyText(2), "0 7 4 10 2 6 8 11 1 3 5 9");
    EXPECT_EQ(t.HSortKeyNames[1], "Harmonic order (Tritone at end)");
    EXPECT_EQ(t.keyText(3), "");
    EXPECT_EQ(t.entry(11, 11), kHSortEmpty);
    EXPECT_EQ(t.HSortKeyNames[5], "mine");

    t.storeKeyText(1, "1 2 3");
    t.fillDefaultsIfEmpty();  // filled: key 1 holds 4 at its fourth position
    EXPECT_EQ(t.keyText(1), "1 2 3");
}

// Each run of digits becomes one class modulo 12, and any other character separates runs. Classes
// past twelve are dropped, and a run too long for an int still yields one class.
TEST(HSortTable, TypedKeysTakeTheirRunsOfDigitsModulo12) {
    HSortTable t;
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {" 13 14  15", "1 2 3"},
        {"0,7;2-5", "0 7 2 5"},
        {"letters only", ""},
        {"1 2 3 4 5 6 7 8 9 10 11 0 5 6", "1 2 3 4 5 6 7 8 9 10 11 0"},
        {"99999999999999999999999", "3"},
    };
    for (const auto& c : cases) {
        t.storeKeyText(4, c.typed);
        EXPECT_EQ(t.keyText(4), c.stored) << c.typed;
    }
    t.storeKeyText(4, "5 7");
    EXPECT_EQ(t.entry(4, 1), 7);
    // Positions past the typed classes read kHSortEmpty.
    EXPECT_EQ(t.entry(4, 2), kHSortEmpty);
}

TEST(HSortTable, ARandomKeyKeepsSomeBuiltInPositionsAndFillsTheOthersWithUnusedClasses) {
    HSortTable t;
    t.fillDefaultsIfEmpty();
    ScriptedRandom random;
    // Position 0 keeps key 1's class 0, position 1 keeps key 3's class 7, the rest are open; each open
    // position then takes the lowest class still unused.
    random.draws = {1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.randomKeyText(random), "0 7 1 2 3 4 5 6 8 9 10 11");
}

TEST(HSortTable, TheFileRoundTripsAndAShorterRewriteLeavesNoTail) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hsort.bin"));
    HSortTable t;
    t.fillDefaultsIfEmpty();
    t.HSortCurrentKey = 4;
    t.storeKeyText(4, "11 10");
    t.HSortKeyNames[4] = "Long description of key five";
    ASSERT_TRUE(SaveHSortFile(t, path));
    const qint64 longSize = QFile(path).size();
    qint64 textBytes = 0;
    for (const std::string& name : t.HSortKeyNames) textBytes += static_cast<qint64>(name.size());
    // 4 bytes of current key, 144 entry bytes, a 2-byte length for each of the 12 names, then the
    // names' bytes.
    EXPECT_EQ(longSize, 4 + 144 + 12 * 2 + textBytes);

    t.HSortKeyNames[4] = "Short";
    ASSERT_TRUE(SaveHSortFile(t, path));
    // The long name is 28 bytes and "Short" is 5, so the file shrinks by 23 and no old bytes
    // remain after the new end.
    EXPECT_EQ(QFile(path).size(), longSize - 23);

    HSortTable back;
    ASSERT_TRUE(LoadHSortFile(back, path));
    EXPECT_EQ(back.HSortCurrentKey, 4);
    EXPECT_EQ(back.HSortKeys, t.HSortKeys);
    EXPECT_EQ(back.HSortKeyNames, t.HSortKeyNames);
}

// The file holds current key 40, every entry 2, the whole name "abc", and a name whose length says
// 9 but has only 3 bytes. The key is clamped to 11, the cut name is not taken, and a missing file
// returns false and changes nothing.
TEST(HSortTable, AShortFileKeepsWhatItHoldsInFullAndAWildCurrentKeyIsClamped) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hsort.bin"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const char current[4] = {40, 0, 0, 0};
    f.write(current, 4);
    f.write(QByteArray(144, 2));
    f.write(QByteArray("\x03\x00" "abc" "\x09\x00" "cut", 10));
    f.close();

    HSortTable t;
    t.HSortKeyNames[1] = "kept";
    ASSERT_TRUE(LoadHSortFile(t, path));
    EXPECT_EQ(t.HSortCurrentKey, 11);
    EXPECT_EQ(t.entry(7, 7), 2);
    EXPECT_EQ(t.HSortKeyNames[0], "abc");
    EXPECT_EQ(t.HSortKeyNames[1], "kept");

    EXPECT_FALSE(LoadHSortFile(t, dir.filePath(QStringLiteral("none.bin"))));
    EXPECT_EQ(t.HSortKeyNames[0], "abc");
}

}  // namespace
}  // namespace veltmark
