/*
 * Checks numbered text sets: reading them from files, filtering them into word lists, numbering
 * lines by content hashes, and writing the results to step tables, file-module data and info
 * boxes. The fixture points the working folder at a temporary directory. file writes raw bytes
 * there, and lines joins lines with CRLF and loads them with TxtOpen, asserting that the count
 * matches. hashes and setLines read a set's state directly.
 */
#include <QTemporaryDir>
#include <fstream>
#include <map>

#include "LibraryFixture.h"
#include "engine/Engine.h"

namespace veltmark::userfunc::test {
namespace {

struct TextSetsTest : LibraryFixture {
    QTemporaryDir folder;

    TextSetsTest() { uf.WorkingFolder = folder.path().toStdString(); }

    void file(const char* name, const std::string& bytes) {
        std::ofstream(folder.filePath(name).toStdString(), std::ios::binary) << bytes;
    }
    // The set's lines as given, read with TxtOpen.
    void lines(int set, const std::vector<std::string>& given) {
        std::string bytes;
        for (const std::string& line : given) bytes += line + "\r\n";
        file("lines.txt", bytes);
        ASSERT_EQ(eval("TxtOpen(" + std::to_string(set) + ", \"lines.txt\")"), static_cast<double>(given.size()));
    }
    std::vector<std::int32_t> hashes(int set) const { return uf.texts.Sets[static_cast<std::size_t>(set)].Hashes; }
    const std::vector<std::string>& setLines(int set) const { return uf.texts.Sets[static_cast<std::size_t>(set)].Lines; }
};

TEST_F(TextSetsTest, OpenReadsLinesOfAnyEndingAndDelEmptyDropsTheEmptyOnes) {
    // LF, a lone CR and CRLF all end a line, and a last line with no ending still counts.
    // TxtDelEmpty answers how many lines remain.
    file("three.txt", "first\n\nthird");
    EXPECT_EQ(eval("TxtOpen(2, \"three.txt\")"), 3);
    EXPECT_EQ(eval("TxtLines(2)"), 3);
    EXPECT_EQ(eval("TxtDelEmpty(2)"), 2);
    EXPECT_EQ(setLines(2), (std::vector<std::string>{"first", "third"}));

    file("mixed.txt", "  a   b  \r\nx\rcaf\xE9\r\n");  // Windows-1252 text
    // With the third argument 1, each line is trimmed and runs of spaces shrink to one. The single
    // byte 0xE9 is stored in the two-byte form. LetTxtLine(s, set, line) counts lines from 1 and
    // answers 0 when it succeeds.
    EXPECT_EQ(eval("TxtOpen(3, \"mixed.txt\", 1)"), 3);
    EXPECT_EQ(setLines(3), (std::vector<std::string>{"a b", "x", "caf\xC3\xA9"}));
    EXPECT_EQ(eval("LetTxtLine(s, 3, 3)"), 0);
    EXPECT_EQ(uf.parser.findVariable("s")->text, "caf\xC3\xA9");
}

TEST_F(TextSetsTest, FailuresLeaveTheSetAsItWas) {
    lines(1, {"kept"});
    file("empty.txt", "");
    // An empty file, a missing file, a folder and set 10 each answer 0, and set 1 keeps its line.
    EXPECT_EQ(eval("TxtOpen(1, \"empty.txt\")"), 0);
    EXPECT_EQ(eval("TxtOpen(1, \"missing.txt\")"), 0);
    EXPECT_EQ(eval("TxtOpen(1, \"" + folder.path().toStdString() + "\")"), 0);  // a folder
    EXPECT_EQ(eval("TxtOpen(10, \"lines.txt\")"), 0);
    EXPECT_EQ(setLines(1), std::vector<std::string>{"kept"});
    EXPECT_EQ(eval("TxtLines(9.6)"), 0);
    EXPECT_EQ(eval("LetTxtLine(s, 1, 0)"), 1);
    EXPECT_EQ(eval("LetTxtLine(s, 10, 1)"), 1);
    EXPECT_EQ(eval("TxtWordList(1, 4)"), 0);  // an empty source
}

TEST_F(TextSetsTest, WordListFiltersSqueezesAndCases) {
    lines(0, {"Hello, world!", "Hello again"});
    // By default, words are cut at punctuation and spaces and repeats are kept. The extra
    // arguments change the result as the next cases show: case argument 2 lower-cases, 1
    // upper-cases, and an empty filter string keeps punctuation on the words.
    EXPECT_EQ(eval("TxtWordList(1, 0)"), 4);
    EXPECT_EQ(setLines(1), (std::vector<std::string>{"Hello", "world", "Hello", "again"}));
    EXPECT_EQ(eval("TxtWordList(1, 0, 1, 2)"), 2);
    EXPECT_EQ(setLines(1), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(eval("TxtWordList(0, 0, 1, 1, \"\")"), 2);  // into itself, no filter
    EXPECT_EQ(setLines(0), (std::vector<std::string>{"HELLO,", "WORLD!"}));
}

TEST_F(TextSetsTest, HashNumbersLinesByContentRankedAndFolded) {
    struct Case {
        std::vector<std::string> lines;
        const char* call;
        std::vector<std::int32_t> numbers;
        double largest;
    };
    // With rank -1, lines are numbered by first appearance. With rank 1, the most frequent line
    // gets 0. Fold 2 wraps numbers past 2 back to 1, while -2 caps them at 2. The call answers the
    // largest number given.
    const Case cases[] = {
        {{"a", "b", "a", "c"}, "TxtHash(5, 0, -1)", {0, 1, 0, 2}, 2},
        {{"a", "b", "b", "c"}, "TxtHash(5, 0, 1)", {2, 0, 0, 1}, 2},
        {{"a", "b", "b"}, "TxtHash(5)", {1, 0, 0}, 1},
        {{"a", "b", "c", "d", "e"}, "TxtHash(5, 2, -1)", {0, 1, 2, 1, 2}, 2},
        {{"a", "b", "c", "d", "e"}, "TxtHash(5, -2, -1)", {0, 1, 2, 2, 2}, 2},
    };
    for (const Case& c : cases) {
        lines(5, c.lines);
        EXPECT_EQ(eval(c.call), c.largest) << c.call;
        EXPECT_EQ(hashes(5), c.numbers) << c.call;
    }
    // TxtGetHash counts lines from 1, and lines outside 1..5 read as 0.
    EXPECT_EQ(eval("TxtGetHash(5, 1)"), 0);
    EXPECT_EQ(eval("TxtGetHash(5, 5)"), 2);
    EXPECT_EQ(eval("TxtGetHash(5, 6) + TxtGetHash(5, 0)"), 0);
    // New lines keep the old numbers until the next hash.
    lines(5, {"x", "y", "z", "w", "v", "u"});
    // The set still holds five hash numbers after six new lines are loaded.
    EXPECT_EQ(uf.texts.Sets[5].HashCount(), 5);
}

TEST_F(TextSetsTest, HashOfALargeSetRanksByCountBeyondTheOldKeyRange) {
    // 40,000 lines, the frequent ones first met after line 30,000: the most frequent ranks 0 (lines that share
    // a 16-bit hash by chance add a few to a count, never enough to change these two).
    std::vector<std::string> given;
    for (int i = 0; i < 40000; ++i) given.push_back("line " + std::to_string(i));
    for (int i = 39900; i < 40000; ++i) given[static_cast<std::size_t>(i)] = i % 3 == 0 ? "less" : "often";
    lines(6, given);
    eval("TxtHash(6, 0, 1)");
    EXPECT_EQ(hashes(6)[39901], 0);
    EXPECT_EQ(hashes(6)[39900], 1);
}

TEST_F(TextSetsTest, HashTableWritesOnlyTheTablesSteps) {
    std::vector<std::string> given;
    for (int i = 0; i < 200; ++i) given.push_back(std::to_string(i));
    lines(7, given);
    eval("TxtHash(7, 0, -1)");
    // Table 5 is preset to 99 to check that it is left alone.
    engine.tables.Tables.value(4, 0) = 99;
    engine.tables.Tables.value(5, 0) = 99;
    EXPECT_EQ(eval("TxtHashTable(4, 7)"), 0);
    // Each of the kTableSteps steps of table 4 receives its line's hash number masked to 0..127.
    for (int s = 0; s < kTableSteps; ++s) ASSERT_EQ(engine.tables.Tables.value(4, s), hashes(7)[s] & 127) << s;
    EXPECT_EQ(engine.tables.Tables.value(5, 0), 99);
    EXPECT_EQ(eval("TxtHashTable(128, 7)"), 1);
    EXPECT_EQ(eval("TxtHashTable(4, 8)"), 1);  // never hashed
}

// A File module and Info Boxes as their types will provide them.
struct FakeModules : FileModuleData, InfoBoxTexts {
    // The file data is three bytes, so a write of five numbers must stop at its end.
    std::vector<std::uint8_t> file = std::vector<std::uint8_t>(3, 7);
    std::map<int, std::string> boxes{{2, "box"}};
    // Only index 1 has file data, and only box 2 exists. Other indexes give empty data or report
    // failure.
    std::span<std::uint8_t> data(int index) override { return index == 1 ? std::span(file) : std::span<std::uint8_t>(); }
    bool text(int index, std::string& out) override {
        if (!boxes.contains(index)) return false;
        out = boxes[index];
        return true;
    }
    bool setText(int index, std::string_view t) override {
        if (!boxes.contains(index)) return false;
        boxes[index] = t;
        return true;
    }
};

TEST_F(TextSetsTest, NumbersAndTextsReachFileModulesAndInfoBoxes) {
    // With neither interface installed, each call answers 1.
    EXPECT_EQ(eval("InfoBox(2, \"x\") + TxtHashFileSeq(1, 0)"), 2);  // neither type installed
    FakeModules modules;
    uf.texts.fileModules = &modules;
    uf.texts.infoBoxes = &modules;
    lines(0, {"a", "b", "c", "d", "e"});
    eval("TxtHash(0, 0, -1)");
    // Module 0 has no data, so the call answers 1.
    EXPECT_EQ(eval("TxtHashFileSeq(1, 0)"), 0);
    EXPECT_EQ(modules.file, (std::vector<std::uint8_t>{0, 1, 2}));  // up to the data's end only
    EXPECT_EQ(eval("TxtHashFileSeq(0, 0)"), 1);

    EXPECT_EQ(eval("TxtInfoBox(2, 0, 0)"), 0);
    EXPECT_EQ(modules.boxes[2], "a\r\nb\r\nc\r\nd\r\ne\r\n");
    EXPECT_EQ(eval("TxtInfoBox(2, 0, 2)"), 0);
    EXPECT_EQ(modules.boxes[2], "b");
    EXPECT_EQ(eval("TxtInfoBox(2, 0, 6) + TxtInfoBox(3, 0, 1) + TxtInfoBox(2, 4, 0)"), 3);
    EXPECT_EQ(eval("InfoBox(2, \"new\")"), 0);
    EXPECT_EQ(eval("GetInfoBox(s, 2)"), 0);
    EXPECT_EQ(uf.parser.findVariable("s")->text, "new");
    // A box that does not exist answers 1.
    EXPECT_EQ(eval("GetInfoBox(s, -1)"), 1);
    // The pointers are cleared because modules is local to this test.
    uf.texts.fileModules = nullptr;
    uf.texts.infoBoxes = nullptr;
}

}  // namespace
}  // namespace veltmark::userfunc::test
