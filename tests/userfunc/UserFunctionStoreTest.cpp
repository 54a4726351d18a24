// The user-function store: its file, the rebuild of the parser from it, and a patch's side file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "files/AuxFiles.h"
#include "support/CountingAllocator.h"
#include "userfunc/editor/EditText.h"
#include "userfunc/editor/UserFunctionStore.h"
#include "userfunc/LibraryFixture.h"

namespace veltmark::userfunc::test {
namespace {

struct StoreFixture : LibraryFixture {
    // The constructor body runs after every member, so `temp` already exists when dir() uses it.
    StoreFixture() {
        // The shipped and user folders are separate temporary subfolders, so the default-file
        // tests read and write only there.
        engine.folders.program = dir("shipped");
        engine.folders.user = dir("user");
    }

    std::filesystem::path dir(const std::string& name) {
        const std::filesystem::path path = std::filesystem::path(temp.path().toStdString()) / name;
        std::filesystem::create_directories(path);
        return path;
    }
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = std::filesystem::path(temp.path().toStdString()) / name;
        // Binary mode writes the bytes as given, so CR, LF and lone CR reach the reader unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A file of the given lines, each ended by CR LF.
    static std::string lines(std::initializer_list<std::string> items) {
        std::string out;
        for (const std::string& item : items) out += item + "\r\n";
        return out;
    }
    // Evaluates the slot as UC1 instance 0 would, and returns the value.
    double runSlot(int slot) { return uf.evaluateFor(UFType::UC1, 0, slot); }

    QTemporaryDir temp;
    UserFunctionStore& store = engine.state<UserFunctionStore>();
};

TEST_F(StoreFixture, ReadsShortFilesAndKeepsSlotTextsByPosition) {
    UserFunctionLists lists;
    // Four zero counts make a file with no variables and no sub-functions. An empty result means
    // success, and slots the file lacks get the text "N. ".
    EXPECT_EQ(ReadUfnFile(file("empty.ufn", lines({"0", "0", "0", "0"})), lists), "");
    EXPECT_TRUE(lists.vars.empty());
    EXPECT_TRUE(lists.subs.empty());
    EXPECT_EQ(lists.slotTexts[0], "0. ");
    EXPECT_EQ(lists.slotTexts[127], "127. ");

    // Ten slot lines, the sixth starting with 7; the file ends with a lone CR.
    std::string text = "0\r0\r0\r0\r";
    // The sixth line, at index 5, starts with 7 but is stored at index 5: slots are kept by
    // position, not by the number they begin with.
    for (int i = 0; i < 10; ++i) text += (i == 5 ? std::string("7. seven = 7") : std::to_string(i) + ". ") + "\r";
    ASSERT_TRUE(store.LoadUserFunctions(file("ten.ufn", text)));
    EXPECT_EQ(store.lists.slotTexts[5], "7. seven = 7");
    EXPECT_EQ(store.lists.slotTexts[10], "10. ");
    EXPECT_EQ(store.lists.slotTexts[127], "127. ");
    // The description is the name before "=", and the slot evaluates to 7.
    EXPECT_EQ(uf.SlotDesc[5], "seven");
    EXPECT_EQ(runSlot(5), 7.0);
    EXPECT_EQ(store.CurrentSlot, 1);
}

TEST_F(StoreFixture, FailedLoadsSayWhereAndKeepListsAndParser) {
    ASSERT_TRUE(store.LoadUserFunctions(file("good.ufn", lines({"1", "0", "0", "0", "K=3", "0. a = 11"}))));
    store.Changed = true;
    const UserFunctionLists before = store.lists;
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"short.ufn", lines({"3", "0", "0", "0", "A=1", "B=2"}), "Variables: (2)Error reading "},
        {"word.ufn", lines({"x", "0", "0", "0"}), "Variables: (4)Error reading "},
        {"big.ufn", lines({"0", "40000", "0", "0"}), "UserFuncs: (0)Error reading "},
        {"head.ufn", lines({"0", "0"}), "Open: (2)Error reading "},
    };
    // Each failure sets ErrorLine to a section label, a number and the path. It leaves the lists,
    // the parsed slot 0 (11) and the Changed flag as they were.
    for (const auto& c : cases) {
        const std::filesystem::path path = file(c.name, c.bytes);
        EXPECT_FALSE(store.LoadUserFunctions(path)) << c.name;
        EXPECT_EQ(store.ErrorLine, c.message + path.string()) << c.name;
        EXPECT_EQ(store.lists, before) << c.name;
        EXPECT_EQ(runSlot(0), 11.0) << c.name;
        EXPECT_TRUE(store.Changed) << c.name;
    }
    const std::filesystem::path missing = std::filesystem::path(temp.path().toStdString()) / "none.ufn";
    EXPECT_FALSE(store.LoadUserFunctions(missing));
    EXPECT_EQ(store.ErrorLine, "Open: (0)Error reading " + missing.string());
}

TEST_F(StoreFixture, SavesWhatItLoadsAndNeverLosesTheOldFileOnFailure) {
    const std::filesystem::path path = dir("out") / "a.ufn";
    ASSERT_TRUE(store.SaveUserFunctionFile(path));
    const std::string empty = read(path);
    // 4 header lines plus 128 slot lines make 132 line feeds.
    EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 132);
    EXPECT_EQ(empty.substr(0, 12), "0\r\n0\r\n0\r\n0\r\n");

    store.lists.vars = {"COUNT=5"};
    store.lists.subs = {"F(A,B) = a + b ; sum~* 2"};
    store.lists.slotTexts[3] = "3. caf\u00e9 \u20ac = 1~+ F(1, 2)";
    ASSERT_TRUE(store.SaveUserFunctionFile(path));
    EXPECT_EQ(store.UserFunctionFile, path.string());
    // The text is written one byte per character: é as 0xE9 and € as 0x80.
    EXPECT_NE(read(path).find("3. caf\xe9 \x80 = 1~+ F(1, 2)\r\n"), std::string::npos);
    const UserFunctionLists saved = store.lists;
    store.lists.clear();
    store.CurrentSlot = 7;
    // Loading resets CurrentSlot to 1 and clears Changed.
    ASSERT_TRUE(store.LoadUserFunctions(path));
    EXPECT_EQ(store.lists, saved);
    EXPECT_EQ(store.CurrentSlot, 1);
    EXPECT_FALSE(store.Changed);
    // Slot 3 is 1 + F(1, 2) = 1 + 1 + 2·2 = 6.
    EXPECT_EQ(runSlot(3), 1.0 + (1.0 + 2.0 * 2));  // F: the remark ran to the "~" and took it along

    // A folder where the file should be: the write fails and says so; the file saved before is untouched.
    const std::filesystem::path blocked = dir("out") / "blocked.ufn";
    // A directory at the file's path makes the write fail. ErrorLine carries two spaces before the
    // path, and UserFunctionFile is cleared.
    std::filesystem::create_directories(blocked);
    store.Changed = true;
    EXPECT_FALSE(store.SaveUserFunctionFile(blocked));
    EXPECT_EQ(store.ErrorLine, "Error writing to  " + blocked.string());
    EXPECT_EQ(store.UserFunctionFile, "");
    EXPECT_TRUE(store.Changed);
    EXPECT_NE(read(path).find("3. caf\xe9"), std::string::npos);
}

TEST_F(StoreFixture, SaveDefaultKeepsThePreviousDefaultAsBackup) {
    std::ofstream(engine.folders.program / "default.ufn", std::ios::binary) << lines({"0", "0", "0", "0", "0. old = 1"});
    store.lists.slotTexts[0] = "0. new = 2";
    // Saving copies the old default to backup.ufn and writes the new one to the user folder. The
    // shipped file stays as it was.
    ASSERT_TRUE(store.SaveDefault());
    EXPECT_NE(read(engine.folders.user / "backup.ufn").find("0. old = 1"), std::string::npos);
    EXPECT_NE(read(engine.folders.user / "default.ufn").find("0. new = 2"), std::string::npos);
    EXPECT_NE(read(engine.folders.program / "default.ufn").find("0. old = 1"), std::string::npos);
    store.lists.clear();
    // The load then finds the user folder's default.
    ASSERT_TRUE(store.LoadDefaultUserFunctions());
    EXPECT_EQ(store.lists.slotTexts[0], "0. new = 2");
}

TEST(StripComments, RemarksRunToTheLineBreakOrTheEnd) {
    const struct {
        const char* text;
        const char* parsed;
    } cases[] = {
        {"a + b ; remark", "a + b "},
        {"1 ;one\r\n+ 2", "1 + 2"},
        {"1;one\n+2", "1+2"},
        {"\"a;b\" + 1", "\"a"},
        {"x\t\t mod  y", "x mod y"},
    };
    // A remark runs from ";" up to the line break and takes the break with it, even inside quotes.
    // Runs of spaces and tabs become one space.
    for (const auto& c : cases) EXPECT_EQ(StripComments(c.text), c.parsed) << c.text;
}

TEST_F(StoreFixture, RebuildDefinesVariablesSubFunctionsAndSlots) {
    store.lists.vars = {"K=4"};
    store.lists.subs = {"F(a, b) = a + b ; adds"};
    store.lists.slotTexts[2] = "2. sum = F(K, 3)";
    store.lists.slotTexts[3] = "3. =5";
    // K=4 makes F(K, 3) = 7. "=5" gives no description, and empty slot 4 gets the default
    // expression.
    ASSERT_TRUE(store.RebuildUserFunctions());
    EXPECT_EQ(runSlot(2), 7.0);
    EXPECT_EQ(uf.SlotDesc[2], "sum");
    EXPECT_EQ(runSlot(3), 5.0);
    EXPECT_EQ(uf.SlotDesc[3], "");
    EXPECT_EQ(uf.SlotExpr[4], uf.DefaultExpr);
}

TEST_F(StoreFixture, RebuildStopsAtTheFirstFailureAndRestartsTheClock) {
    engine.clock.StartTimersMIDI();
    for (int i = 0; i < 12; ++i) store.lists.slotTexts[static_cast<std::size_t>(i)] = std::to_string(i) + ". s = " + std::to_string(i + 100);
    store.lists.slotTexts[10] = "10. bad = 1 +* (";
    // Slots 0 to 9 stay built, while the failing slot and every slot after it fall back to the
    // default. The clock runs again afterwards.
    EXPECT_FALSE(store.RebuildUserFunctions());
    EXPECT_EQ(runSlot(9), 109.0);
    EXPECT_EQ(uf.SlotExpr[10], uf.DefaultExpr);
    EXPECT_EQ(uf.SlotExpr[11], uf.DefaultExpr);
    EXPECT_EQ(uf.SlotDesc[11], "");
    EXPECT_EQ(store.ErrorLine.rfind(" Expressions: (10)", 0), 0u) << store.ErrorLine;
    EXPECT_GT(store.ErrorLine.size(), std::string(" Expressions: (10)").size());
    EXPECT_TRUE(engine.clock.started());

    store.lists.vars = {"A=1", "B=)"};
    // A bad variable fails before any slot is built, so slot 0 is back to the default.
    EXPECT_FALSE(store.RebuildUserFunctions());
    EXPECT_EQ(store.ErrorLine.rfind("Initialize: (1)", 0), 0u) << store.ErrorLine;
    EXPECT_EQ(uf.SlotExpr[0], uf.DefaultExpr);
    EXPECT_TRUE(engine.clock.started());
    // Stopping the timers here leaves none running after the test.
    engine.clock.StopTimersMIDI();
}

// What the modules run on the tick: slots loaded from a file evaluate without allocating.
TEST_F(StoreFixture, LoadedSlotsRunWithoutAllocating) {
    ASSERT_TRUE(store.LoadUserFunctions(file("run.ufn", lines({"1", "1", "0", "0", "STEP=3", "UP(N) = Lim(N + STEP) ; rises",
                                                                "0. ", "1. up = out(UP(in1))", "2. both = V0.(V0 + 1), UP(V0)"}))));
    uf.context.CurInputs = {100, 1, 2, 3};
    // One run of each slot before counting keeps first-run allocations out of the count.
    for (int slot = 0; slot < 3; ++slot) runSlot(slot);
    const long before = veltmark::test::allocationCount();
    double total = 0;
    for (int i = 0; i < 200; ++i)
        for (int slot = 0; slot < kSlots; ++slot) total += runSlot(slot);
    EXPECT_EQ(veltmark::test::allocationCount() - before, 0);
    // Slot 1 gives UP(1) = Lim(1 + 3) = 4, so the total is above 0.
    EXPECT_GT(total, 0);
}

TEST_F(StoreFixture, APatchBringsItsFunctionsAndTheNextOneTheDefault) {
    std::ofstream(engine.folders.program / "default.ufn", std::ios::binary) << lines({"0", "0", "0", "0", "0. d = 1"});
    store.installFileHooks();
    int replaced = 0;
    store.listsReplaced = [&] { ++replaced; };
    const std::filesystem::path folder = dir("patches");
    std::ofstream(folder / "song.ufn", std::ios::binary) << lines({"0", "0", "0", "0", "0. own = 2"});
    std::ofstream(folder / "song.vmp") << "";
    // A patch with a .ufn beside it loads that file and remembers its name for saving.
    LoadPatchSideFiles(engine, (folder / "song.vmp").string());
    EXPECT_EQ(runSlot(0), 2.0);
    EXPECT_EQ(store.SaveName, (folder / "song.ufn").string());
    // With no song file beside it, the default comes back and the save name is cleared. Each load
    // calls listsReplaced once, for 2 in all.
    LoadPatchSideFiles(engine, (folder / "other.vmp").string());
    EXPECT_EQ(runSlot(0), 1.0);
    EXPECT_EQ(store.SaveName, "");
    EXPECT_EQ(replaced, 2);
}

}  // namespace
}  // namespace veltmark::userfunc::test
