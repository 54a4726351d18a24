#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "LibraryFixture.h"

namespace veltmark::userfunc::test {
namespace {

struct TextFunctions : LibraryFixture {
    std::string text(const char* name) {
        const VarCell* cell = uf.parser.findVariable(name);
        return cell == nullptr ? "<none>" : cell->text;
    }
};

TEST_F(TextFunctions, LetNumFormatsByKeyAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* call;
        const char* shown;
    };
    // Keys 2 and 3 pad to that many digits and keep only the last digits, so 1234 gives "34". A
    // minus sign goes before the padding, and key 9 gives four digits. With no key the number is
    // written in plain decimal. Key 1 writes the 32-bit value in hex, so -1 gives "FFFFFFFF".
    const Case cases[] = {
        {"LETNUM(s, 5, 2)", "05"},     {"LETNUM(s, 1234, 2)", "34"}, {"LETNUM(s, -5, 3)", "-005"},
        {"LETNUM(s, 7, 9)", "0007"},   {"LETNUM(s, 2.5)", "2.5"},    {"LETNUM(s, 3e10)", "30000000000"},
        {"LETNUM(s, 255, 1)", "FF"},   {"LETNUM(s, -1, 1)", "FFFFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.call), 0) << c.call;
        EXPECT_EQ(text("s"), c.shown) << c.call;
    }
    // 3e10 fits neither the hex form nor two digits, so the call answers 1. The variable keeps
    // "FFFFFFFF" from the last loop case.
    EXPECT_EQ(eval("LETNUM(s, 3e10, 1)"), 1);
    EXPECT_EQ(eval("LETNUM(s, 3e10, 2)"), 1);
    EXPECT_EQ(text("s"), "FFFFFFFF");
}

TEST_F(TextFunctions, LetJustifyPadsToTheFieldOrLeavesTheVariable) {
    // Mode 1 puts the text on the right and mode 0 on the left. Mode 2 centres it, with the odd
    // space going to the right. Text longer than the field is kept whole. A call without a width
    // answers 1 and leaves the variable as it was.
    EXPECT_EQ(eval("LETJUSTIFY(s, \"ab\", 1, 5)"), 0);
    EXPECT_EQ(text("s"), "   ab");
    eval("LETJUSTIFY(s, \"ab\", 0, 5)");
    EXPECT_EQ(text("s"), "ab   ");
    eval("LETJUSTIFY(s, \"ab\", 2, 5)");
    EXPECT_EQ(text("s"), " ab  ");
    eval("LETJUSTIFY(s, \"abcdef\", 1, 3)");
    EXPECT_EQ(text("s"), "abcdef");
    EXPECT_EQ(eval("LETJUSTIFY(s, \"ab\", 5)"), 1);
    EXPECT_EQ(text("s"), "abcdef");
}

TEST_F(TextFunctions, SettersJoinCutAndConvertCharacters) {
    eval("LETStr(s, \"a\", \"b\", \"c\")");
    EXPECT_EQ(text("s"), "abc");
    // The start position counts from 1, and the call answers the number of characters written.
    EXPECT_EQ(eval("SubStr(p, \"abcdef\", 3)"), 4);
    EXPECT_EQ(text("p"), "cdef");
    EXPECT_EQ(eval("SubStr(p, \"abcdef\", 2, 3)"), 3);
    EXPECT_EQ(text("p"), "bcd");
    EXPECT_EQ(eval("SubStr(p, \"caf\xC3\xA9s\", 4, 1)"), 1);  // positions count characters, not bytes
    EXPECT_EQ(text("p"), "\xC3\xA9");
    // LETCHR rounds 65.5 to 66, writing "B", and answers its argument unchanged. Code 233 is
    // written as a two-byte character, which ChrNum reads back as 233. Empty text reads as 0.
    EXPECT_EQ(eval("LETCHR(c, 65.5)"), 65.5);
    EXPECT_EQ(text("c"), "B");
    eval("LETCHR(c, 233)");
    EXPECT_EQ(text("c"), "\xC3\xA9");
    EXPECT_EQ(eval("ChrNum(\"A\")"), 65);
    EXPECT_EQ(eval("ChrNum(c)"), 233);
    EXPECT_EQ(eval("ChrNum(\"\")"), 0);
    // LET answers the value it assigns, so the sum is 7 + 7.
    EXPECT_EQ(eval("LET(x, 7) + x"), 14);
}

TEST_F(TextFunctions, TxtNumReadsTheFirstRunOfDigits) {
    const std::pair<const char*, double> cases[] = {
        {"price: 12.50 EUR", 12.5}, {"x-3", 3}, {"no digits", 0}, {"a.b", 0}, {"1,234.5 units", 1234.5}, {"1.2.3", 0},
    };
    for (const auto& [given, number] : cases) {
        EXPECT_EQ(eval(std::string("TxtNum(\"") + given + "\")"), number) << given;
    }
}

TEST_F(TextFunctions, TheTextArrayClampsItsIndexes) {
    // A cell never written reads as empty text. Indexes 200 and -3 are limited to 127 and 0, and
    // the later fetch of cell (127, 0) finds the stored text there.
    eval("TxtFetchX(s, 5, 5)");
    EXPECT_EQ(text("s"), "");
    eval("TxtStoreX(200, -3, \"kept\")");
    eval("TxtFetchX(s, 127, 0)");
    EXPECT_EQ(text("s"), "kept");
}

TEST_F(TextFunctions, TextRegistersBelongToTheirModule) {
    // TX3.(...) writes the register and TX3(s) reads it into s. Each UC1 instance has its own
    // register, so instance 1 reads empty text.
    eval("TX3.(\"mine\")", UFType::UC1, 0);
    eval("TX3(s)", UFType::UC1, 1);
    EXPECT_EQ(text("s"), "");
    eval("TX3(s)", UFType::UC1, 0);
    EXPECT_EQ(text("s"), "mine");
}

TEST_F(TextFunctions, FileNameListsNameOneFoldersFiles) {
    QTemporaryDir folder;
    // Only the two plain files ending ".txt" match: the hidden file and the folder named sub.txt
    // do not. Names come back without their extension, in name order, so the list reads a, c.
    // GetFileName(s, index, list) limits index 5 to the last entry and answers the list's size.
    for (const char* name : {"c.txt", "a.txt", "b.mid", ".hidden.txt"}) std::ofstream(folder.filePath(name).toStdString());
    QDir(folder.path()).mkdir(QStringLiteral("sub.txt"));
    const std::string path = folder.path().toStdString();
    EXPECT_EQ(eval("GetFileName(s, 0, 4)"), 0);  // a list never filled
    EXPECT_EQ(eval("SetFileNameList(\"" + path + "\", \"txt\")"), 2);
    EXPECT_EQ(eval("GetFileName(s, 5, 0)"), 2);
    EXPECT_EQ(text("s"), "c");
    eval("GetFileName(s, 0)");
    EXPECT_EQ(text("s"), "a");
    // List 12 is limited to list 9. With "*", b.mid joins the two text files.
    EXPECT_EQ(eval("SetFileNameList(\"" + path + "\", \"*\", 12)"), 3);
    EXPECT_EQ(uf.FileNameLists[9].size(), 3u);
    // A relative name is found in the working folder; nothing there leaves the lists as they were.
    uf.WorkingFolder = path;
    EXPECT_EQ(eval("SetFileNameList(\"sub.txt\", \"*\", 0)"), 0);
    EXPECT_EQ(uf.FileNameLists[0].size(), 2u);
}

}  // namespace
}  // namespace veltmark::userfunc::test
