/*
 * Tests the side files that travel with a module file. Table and tuning files each hold one
 * TableSet, and bio sequences and user functions go through engine hooks. The fixture writes
 * distinct defaults into the program folder, so each check can tell patch, default and user data
 * apart by their values. Loading a patch's side files looks beside the patch for files with the
 * same base name and falls back to the defaults when a file is absent or unreadable. The FromPatch
 * flags record which data came from the patch, so a later patch without side files can restore the
 * defaults.
 */
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "files/AuxFiles.h"

namespace veltmark {
namespace {

// Values count up from first and wrap at 256; each name is the given text plus the table number,
// padded or cut to 20 characters, so "T" gives "T2" plus 18 spaces for table 2.
TableSet tablesFilledWith(std::uint8_t first, const std::string& name) {
    TableSet t;
    for (std::size_t i = 0; i < t.Values.size(); ++i) t.Values[i] = static_cast<std::uint8_t>((first + i) & 0xFF);
    for (int k = 0; k < kTables; ++k) t.Names[k] = (name + std::to_string(k)).append(20, ' ').substr(0, 20);
    return t;
}

struct SideFilesTest : ::testing::Test {
    Engine engine;
    test::ScratchFolder program;
    test::ScratchFolder user;
    test::ScratchFolder songs;
    // The two default sets start at 0 and at 100, so a restored table and a restored tuning can
    // never be mistaken for each other.
    TableSet defaults = tablesFilledWith(0, "Default ");
    TableSet tuningDefaults = tablesFilledWith(100, "Equal ");

    SideFilesTest() {
        engine.folders = {program.path(), user.path() / "veltmark"};
        writeTableFile(program / "default.tbl", defaults);
        writeTableFile(program / "default.pbt", tuningDefaults);
    }
};

// 18944 is 16384 value bytes plus 128 names of 20 bytes. Byte 5*128+3 = 643 holds (7+643)&0xFF =
// 138, and the name of table 2 starts at 16384 + 40.
TEST_F(SideFilesTest, ATableFileHoldsValuesThenNamesIn18944Bytes) {
    const TableSet t = tablesFilledWith(7, "T");
    const auto path = songs / "a.tbl";
    ASSERT_TRUE(writeTableFile(path, t));
    const std::vector<std::uint8_t> b = test::readBytes(path);
    ASSERT_EQ(b.size(), 18944u);
    EXPECT_EQ(b[5 * 128 + 3], (7 + 5 * 128 + 3) & 0xFF);
    EXPECT_EQ(std::string(b.begin() + 16384 + 20 * 2, b.begin() + 16384 + 20 * 3), "T2" + std::string(18, ' '));

    TableSet read;
    ASSERT_TRUE(readTableFile(path, read));
    EXPECT_EQ(read.Values, t.Values);
    EXPECT_EQ(read.Names, t.Names);
}

// The bytes past 18944, all 200, are ignored; only the encoded set's values arrive.
TEST_F(SideFilesTest, ALongerFileLoadsItsFirst18944Bytes) {
    std::vector<std::uint8_t> b = encodeRecord(tablesFilledWith(3, "L"));
    b.resize(30000, 200);
    test::writeBytes(songs / "long.tbl", b);
    ASSERT_TRUE(LoadTableFile(engine, songs / "long.tbl"));
    EXPECT_EQ(engine.tables.Tables.value(0, 0), 3);
    EXPECT_EQ(engine.tables.Tables.Values, tablesFilledWith(3, "L").Values);
}

// 18943 bytes is one short of a full file, so the load fails and the defaults stay in place.
TEST_F(SideFilesTest, AShortFileChangesNothing) {
    LoadDefaultTables(engine);
    std::vector<std::uint8_t> b = encodeRecord(tablesFilledWith(9, "S"));
    b.resize(18943);
    test::writeBytes(songs / "Short.tbl", b);
    EXPECT_FALSE(LoadTableFile(engine, songs / "Short.tbl"));
    EXPECT_EQ(engine.tables.Tables.Values, defaults.Values);

    // Beside a module file it is not taken as the patch's tables.
    LoadPatchSideFiles(engine, (songs / "Short.vmp").string());
    EXPECT_FALSE(engine.tables.TablesFromPatch);
    EXPECT_EQ(engine.tables.Tables.Values, defaults.Values);
}

// Values are kept as whole bytes and are not clamped to 127.
TEST_F(SideFilesTest, AValueAbove127IsKept) {
    TableSet t = tablesFilledWith(0, "x");
    t.Values[10] = 250;
    writeTableFile(songs / "x.tbl", t);
    ASSERT_TRUE(LoadTableFile(engine, songs / "x.tbl"));
    EXPECT_EQ(engine.tables.Tables.Values[10], 250);
}

// Only A.tbl exists beside A.vmp, so tables come from the patch while tuning does not. B.vmp has
// no side files, so the tables go back to the defaults.
TEST_F(SideFilesTest, APatchsSideTablesReplaceTheDefaultsUntilAPatchWithoutThem) {
    const TableSet mine = tablesFilledWith(50, "Mine ");
    writeTableFile(songs / "A.tbl", mine);
    LoadPatchSideFiles(engine, (songs / "A.vmp").string());
    EXPECT_TRUE(engine.tables.TablesFromPatch);
    EXPECT_FALSE(engine.tables.TuningFromPatch);
    EXPECT_EQ(engine.tables.Tables.Values, mine.Values);

    LoadPatchSideFiles(engine, (songs / "B.vmp").string());
    EXPECT_FALSE(engine.tables.TablesFromPatch);
    EXPECT_EQ(engine.tables.Tables.Values, defaults.Values);
}

// Tuning the user loaded survives a patch without a tuning file. After a patch has supplied its
// own tuning, the next patch without one restores the default tuning instead.
TEST_F(SideFilesTest, DataTheUserChoseSurvivesAPatchWithoutSideFiles) {
    const TableSet chosen = tablesFilledWith(77, "Chosen ");
    writeTableFile(songs / "chosen.pbt", chosen);
    ASSERT_TRUE(LoadTuningTableFile(engine, songs / "chosen.pbt"));
    LoadPatchSideFiles(engine, (songs / "B.vmp").string());
    EXPECT_EQ(engine.tables.Tuning.Values, chosen.Values);

    writeTableFile(songs / "A.pbt", tablesFilledWith(1, "A"));
    LoadPatchSideFiles(engine, (songs / "A.vmp").string());
    LoadPatchSideFiles(engine, (songs / "B.vmp").string());
    EXPECT_EQ(engine.tables.Tuning.Values, tuningDefaults.Values);
}

// The base is cut at the first full stop, so "x.y.vmp" looks for "x.tbl".
TEST_F(SideFilesTest, SideFilesShareTheNameUpToItsFirstFullStop) {
    EXPECT_EQ(sideFileBase("/songs/Bass.Line.vmp"), std::filesystem::path("/songs/Bass"));
    EXPECT_EQ(sideFileBase("x.y.vmp"), std::filesystem::path("x"));
    const TableSet mine = tablesFilledWith(5, "X");
    writeTableFile(songs / "x.tbl", mine);
    LoadPatchSideFiles(engine, (songs / "x.y.vmp").string());
    EXPECT_EQ(engine.tables.Tables.Values, mine.Values);
}

// An empty path resets tables and tuning and calls both default hooks, bio first.
TEST_F(SideFilesTest, NoPathBringsEveryDefaultBack) {
    std::vector<std::string> calls;
    engine.fileHooks.LoadDefaultBioSequences = [&] { calls.push_back("bio default"); };
    engine.fileHooks.LoadDefaultUserFunctions = [&] { calls.push_back("functions default"); };
    engine.tables.Tables = tablesFilledWith(9, "edited");
    LoadPatchSideFiles(engine, "");
    EXPECT_EQ(engine.tables.Tables.Values, defaults.Values);
    EXPECT_EQ(engine.tables.Tuning.Values, tuningDefaults.Values);
    EXPECT_EQ(calls, (std::vector<std::string>{"bio default", "functions default"}));
}

// The bio hook accepts A.bst, so that data counts as the patch's. The functions hook refuses
// A.ufn, so B.vmp then calls only the bio default and not the functions default.
TEST_F(SideFilesTest, BioSequencesAndUserFunctionsGoThroughTheirHooks) {
    std::vector<std::string> calls;
    engine.fileHooks.LoadBioSequenceFile = [&](const std::filesystem::path& p) {
        calls.push_back("bio " + p.filename().string());
        return true;
    };
    engine.fileHooks.LoadDefaultBioSequences = [&] { calls.push_back("bio default"); };
    engine.fileHooks.LoadUserFunctions = [&](const std::filesystem::path& p) {
        calls.push_back("functions " + p.filename().string());
        return false;  // unreadable: not the patch's
    };
    engine.fileHooks.LoadDefaultUserFunctions = [&] { calls.push_back("functions default"); };
    test::writeBytes(songs / "A.bst", {1});
    test::writeBytes(songs / "A.ufn", {1});
    LoadPatchSideFiles(engine, (songs / "A.vmp").string());
    EXPECT_TRUE(engine.tables.BioFromPatch);
    EXPECT_FALSE(engine.tables.FunctionsFromPatch);
    LoadPatchSideFiles(engine, (songs / "B.vmp").string());
    EXPECT_FALSE(engine.tables.BioFromPatch);
    EXPECT_EQ(calls, (std::vector<std::string>{"bio A.bst", "functions A.ufn", "bio default"}));
}

// Saving writes under user/veltmark and leaves the program folder's file untouched. A later load
// prefers the saved file over the program default.
TEST_F(SideFilesTest, DefaultsAreSavedToTheUsersFolderAndReadFromThereFirst) {
    engine.tables.Tables = tablesFilledWith(33, "Saved ");
    ASSERT_TRUE(SaveDefaultTables(engine));
    EXPECT_TRUE(std::filesystem::exists(user / "veltmark" / "default.tbl"));
    EXPECT_EQ(test::readBytes(program / "default.tbl"), encodeRecord(defaults));  // never written

    engine.tables.Tables = TableSet{};
    LoadDefaultTables(engine);
    EXPECT_EQ(engine.tables.Tables.Values, tablesFilledWith(33, "Saved ").Values);
}

// A successful read raises both change flags; a missing file returns false and leaves them down.
TEST_F(SideFilesTest, ATableFileReadRaisesTheChangeNoticeOfEveryTable) {
    engine.utilities.TablesChangePending = false;
    ASSERT_TRUE(LoadTableFile(engine, program / "default.tbl"));
    EXPECT_TRUE(engine.utilities.TablesChangePending);
    EXPECT_TRUE(engine.utilities.AllTablesChangePending);
    engine.utilities.TablesChangePending = false;
    EXPECT_FALSE(LoadTableFile(engine, program / "missing.tbl"));
    EXPECT_FALSE(engine.utilities.TablesChangePending);
}

// A fresh TableSet has all-zero values and names of 20 NUL bytes, not spaces.
TEST(TableStore, HoldsZerosUntilAFileIsRead) {
    const TableSet t;
    EXPECT_EQ(t.Values[16383], 0);
    EXPECT_EQ(t.Names[5], std::string(20, '\0'));
}

}  // namespace
}  // namespace veltmark
