/*
 * Loads bank and program name tables from a Names folder inside a scratch program folder and
 * checks the results in Utilities. Banks.txt lists one file per bank, and each listed file gives
 * one program name per line.
 */
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "files/BankNames.h"

namespace veltmark {
namespace {

// Binary mode keeps the CR LF endings exactly as written.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct BankNamesTest : ::testing::Test {
    Engine engine;
    Utilities& u = engine.utilities;
    test::ScratchFolder program;
    std::filesystem::path names = program.path() / "Names";
};

// ProgramNames is indexed program * 128 + bank: Organ is program 1 of bank 0 at 1 * 128 + 0, and
// the é in "Kit é" comes from byte 0xE9 of the file.
TEST_F(BankNamesTest, EachLineOfTheBankListNamesTheFileOfABank) {
    writeText(names / "Banks.txt", "GM.txt\r\n\r\nDrums.txt\r\n");
    writeText(names / "GM.txt", "Piano\r\nOrgan\r\n");
    writeText(names / "Drums.txt", "Kit 1\r\nKit 2\r\n Kit 3 \r\nKit 4\r\nKit 5\r\nKit \xE9\r\n");
    LoadNameTables(u, program.path());
    EXPECT_EQ(u.BankNames[0], "GM.txt");
    EXPECT_EQ(u.BankNames[1], "");
    EXPECT_EQ(u.BankNames[2], "Drums.txt");
    EXPECT_EQ(u.ProgramNames[1 * 128 + 0], "Organ");
    EXPECT_EQ(u.ProgramNames[0 * 128 + 1], "");
    EXPECT_EQ(u.ProgramNames[2 * 128 + 2], " Kit 3 ");  // lines are taken whole
    EXPECT_EQ(u.ProgramNames[5 * 128 + 2], "Kit \u00E9");
}

TEST_F(BankNamesTest, Only128LinesOfAFileAreUsed) {
    std::string list = "Big.txt\n";
    std::string programs;
    // Writes 200 lines, of which only P0 to P127 may be stored.
    for (int i = 0; i < 200; ++i) programs += "P" + std::to_string(i) + "\n";
    writeText(names / "Banks.txt", list);
    writeText(names / "Big.txt", programs);
    LoadNameTables(u, program.path());
    EXPECT_EQ(u.ProgramNames[127 * 128], "P127");
    for (const std::string& name : u.ProgramNames)
        EXPECT_NE(name, "P128");
}

TEST_F(BankNamesTest, AMissingListOrBankFileLeavesEmptyNames) {
    // Without any list file every bank name stays empty.
    LoadNameTables(u, program.path());
    EXPECT_EQ(u.BankNames[0], "");
    writeText(names / "Banks.txt", "Missing.txt\nGM.txt");
    writeText(names / "GM.txt", "Piano");
    LoadNameTables(u, program.path());
    // A listed file that is missing keeps its bank name but gives no programs.
    EXPECT_EQ(u.BankNames[0], "Missing.txt");
    EXPECT_EQ(u.ProgramNames[0], "");
    EXPECT_EQ(u.ProgramNames[1], "Piano");  // a last line without an ending counts
}

TEST_F(BankNamesTest, ABankLineNeverLeavesTheNamesFolder) {
    writeText(program.path() / "secret.txt", "Secret");
    writeText(names / "Banks.txt", "../secret.txt\n/etc/hostname\nSub\\Deep.txt\n");
    writeText(names / "Sub" / "Deep.txt", "Deep");
    // These are program 0 of banks 0, 1 and 2. A parent reference and an absolute path load
    // nothing, while a backslash leads into a subfolder of Names.
    LoadNameTables(u, program.path());
    EXPECT_EQ(u.ProgramNames[0], "");
    EXPECT_EQ(u.ProgramNames[1], "");
    EXPECT_EQ(u.ProgramNames[2], "Deep");
}

TEST_F(BankNamesTest, TheShippedNamesHoldTheGeneralMidiBank) {
    // VELTMARK_DATA is the shipped data folder; program 40 of bank 0 sits at 40 * 128.
    LoadNameTables(u, VELTMARK_DATA);
    EXPECT_EQ(u.BankNames[0], "GM.txt");
    EXPECT_EQ(u.ProgramNames[0 * 128], "Acoustic Grand Piano");
    EXPECT_EQ(u.ProgramNames[40 * 128], "Violin");
    EXPECT_EQ(u.ProgramNames[127 * 128], "Gunshot");
}

}  // namespace
}  // namespace veltmark
