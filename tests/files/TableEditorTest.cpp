#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "files/TableEditor.h"

namespace veltmark {
namespace {

const std::string kBlank(kTableNameLength, ' ');

// Page p holds p + 1 at every step and the name "P<p>", so where a page went can be read off.
TableSet taggedPages() {
    TableSet t;
    for (int p = 0; p < kTables; ++p) {
        for (int s = 0; s < kTableSteps; ++s) t.value(p, s) = static_cast<std::uint8_t>(p + 1);
        t.Names[p] = TableName("P" + std::to_string(p));
    }
    return t;
}

PageMarks marks(std::initializer_list<int> pages) {
    PageMarks m{};
    for (int p : pages) m[p] = true;
    return m;
}

// The page of taggedPages() that page k now holds, -1 for a blank page, -2 for anything else.
int origin(TableSet& t, int k) {
    const int tag = t.value(k, 0);
    for (int s = 1; s < kTableSteps; ++s)
        if (t.value(k, s) != tag) return -2;
    if (tag == 0) return t.Names[k] == kBlank ? -1 : -2;
    return t.Names[k] == TableName("P" + std::to_string(tag - 1)) ? tag - 1 : -2;
}

void expectOrigins(TableSet& t, const std::function<int(int)>& expected) {
    for (int k = 0; k < kTables; ++k) EXPECT_EQ(origin(t, k), expected(k)) << "page " << k;
}

struct PageCase {
    const char* what;
    std::function<void(TableEditor&)> act;
    std::function<int(int)> expected;
};

TEST(TableEditorTest, PageOperationsMoveWholePagesWithTheirNames) {
    const PageCase cases[] = {
        {"close 3 and 4", [](TableEditor& e) { e.Close(marks({3, 4})); },
         [](int k) { return k < 3 ? k : k < 126 ? k + 2 : -1; }},
        {"close every page", [](TableEditor& e) {
             PageMarks all;
             all.fill(true);
             e.Close(all);
         },
         [](int) { return -1; }},
        {"open 3", [](TableEditor& e) { e.Open(marks({3})); }, [](int k) { return k < 3 ? k : k == 3 ? -1 : k - 1; }},
        {"open 0 and 2", [](TableEditor& e) { e.Open(marks({0, 2})); },
         [](int k) { return k == 0 || k == 2 ? -1 : k == 1 ? 0 : k - 2; }},
        {"open or close with nothing highlighted", [](TableEditor& e) {
             EXPECT_FALSE(e.Open({}));
             EXPECT_FALSE(e.Close({}));
         },
         [](int k) { return k; }},
        {"cut 10, 11 and 20", [](TableEditor& e) { e.Cut(marks({10, 11, 20})); },
         [](int k) { return k == 10 || k == 11 || k == 20 ? -1 : k; }},
        {"copy 10, 11 and 20, paste at 126", [](TableEditor& e) {
             e.Copy(marks({10, 11, 20}));
             e.Paste(126);
         },
         [](int k) { return k == 126 ? 10 : k == 127 ? 11 : k; }},
        {"copy 5 and 7, paste at 0", [](TableEditor& e) {
             e.Copy(marks({5, 7}));
             e.Paste(0);
         },
         [](int k) { return k == 0 ? 5 : k == 1 ? 7 : k; }},
        {"cut 4 and 5, paste at 9", [](TableEditor& e) {
             e.Cut(marks({4, 5}));
             e.Paste(9);
         },
         [](int k) { return k == 4 || k == 5 ? -1 : k == 9 ? 4 : k == 10 ? 5 : k; }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TableEditor editor({}, taggedPages(), 127);
        c.act(editor);
        expectOrigins(editor.Pages, c.expected);
    }
}

TEST(TableEditorTest, UndoExchangesWithTheStateBeforeTheLastOperation) {
    TableEditor editor({}, taggedPages(), 127);
    editor.Undo();  // nothing saved yet: the pages stay
    expectOrigins(editor.Pages, [](int k) { return k; });

    editor.Close(marks({3, 4}));
    editor.Undo();
    expectOrigins(editor.Pages, [](int k) { return k; });
    editor.Undo();
    expectOrigins(editor.Pages, [](int k) { return k < 3 ? k : k < 126 ? k + 2 : -1; });

    // Naming and copying keep the undo state.
    editor.Name(0, "Renamed");
    editor.Copy(marks({1}));
    editor.Undo();
    expectOrigins(editor.Pages, [](int k) { return k; });
}

TEST(TableEditorTest, TheCopyAndTheUndoStateOutliveTheWindow) {
    TableEditor first({}, taggedPages(), 127);
    EXPECT_EQ(first.Copy(marks({40, 42})), 40);
    first.Close(marks({0}));

    TableEditor second(first.kept(), taggedPages(), 127);
    EXPECT_EQ(second.Copy({}), 40);  // nothing highlighted: the marks go, the first page stays
    second.Paste(0);
    expectOrigins(second.Pages, [](int k) { return k; });

    TableEditor third(first.kept(), taggedPages(), 127);
    third.Paste(100);
    expectOrigins(third.Pages, [](int k) { return k == 100 ? 40 : k == 101 ? 42 : k; });

    // The pages the first window had before its Close come back in a window opened on other pages.
    TableEditor fourth(first.kept(), TableSet{}, 127);
    fourth.Undo();
    expectOrigins(fourth.Pages, [](int k) { return k; });
}

TEST(TableEditorTest, NamesAreTwentyCharactersOfTheFileCodePage) {
    EXPECT_EQ(TableName("Sine"), "Sine" + std::string(16, ' '));
    EXPECT_EQ(TableName("A name that is much too long"), "A name that is much ");
    EXPECT_EQ(TableName(""), kBlank);
    EXPECT_EQ(TableName("Caf\xc3\xa9"), "Caf\xc3\xa9" + std::string(16, ' '));
    EXPECT_EQ(TableName("\xe6\x97\xa5"), "?" + std::string(19, ' '));  // not in the code page
}

TEST(TableEditorTest, TextLinesRenameTheFirstPagesOnly) {
    TableEditor editor({}, taggedPages(), 127);
    editor.takeNames({"Bass", "", "A line longer than twenty"});
    EXPECT_EQ(editor.Pages.Names[0], TableName("Bass"));
    EXPECT_EQ(editor.Pages.Names[1], kBlank);
    EXPECT_EQ(editor.Pages.Names[2], "A line longer than t");
    EXPECT_EQ(editor.Pages.Names[3], TableName("P3"));
    EXPECT_EQ(editor.Pages.value(2, 0), 3);

    editor.takeNames(std::vector<std::string>(200, "Many"));
    EXPECT_EQ(editor.Pages.Names[127], TableName("Many"));
}

TEST(TableEditorTest, WritingBackLeavesWhatModulesWroteToTablesNobodyEdited) {
    TableSet store = taggedPages();
    TableEditor editor({}, store, 127);
    store.value(9, 5) = 99;   // a module writes while the editor is open
    store.value(4, 0) = 77;
    std::array<std::uint8_t, kTableSteps> ramp{};
    for (int s = 0; s < kTableSteps; ++s) ramp[s] = static_cast<std::uint8_t>(s);
    editor.takeValues(2, ramp);
    editor.Name(4, "Lead");
    editor.Name(6, "P6");  // the name it had

    EXPECT_EQ(editor.writeBack(store), marks({2, 4}));
    EXPECT_EQ(store.value(2, 100), 100);
    EXPECT_EQ(store.Names[4], TableName("Lead"));
    EXPECT_EQ(store.value(4, 0), 77);  // only the name of page 4 was edited
    EXPECT_EQ(store.value(9, 5), 99);

    // Written pages are the store's now: a module's later write stays unless the page is edited again.
    store.value(2, 0) = 55;
    EXPECT_EQ(editor.writeBack(store), PageMarks{});
    EXPECT_EQ(store.value(2, 0), 55);

    // An edit taken back by Undo is no edit.
    editor.Cut(marks({7}));
    editor.Undo();
    EXPECT_EQ(editor.writeBack(store), PageMarks{});
}

TEST(TableEditorTest, TakingTheStoreAgainStartsTheComparisonAfresh) {
    TableSet store = taggedPages();
    TableEditor editor({}, store, 127);
    editor.Cut(marks({1}));
    editor.SaveUndo();
    TableSet reloaded = taggedPages();  // as "Load Default" reloads the store
    reloaded.value(3, 0) = 9;
    editor.takeStore(reloaded);
    EXPECT_EQ(editor.writeBack(store), PageMarks{});
    editor.Undo();  // back to the pages before the reload: they differ from it on pages 1 and 3
    EXPECT_EQ(editor.writeBack(store), marks({1, 3}));
    EXPECT_EQ(origin(store, 1), -1);
    EXPECT_EQ(origin(store, 3), 3);
}

TEST(TableEditorTest, TheChangeNoticeNamesTheOpenersTableOrAll) {
    struct Case {
        const char* what;
        PageMarks written;
        bool allBefore;
        bool pending;
        bool all;
    };
    const Case cases[] = {
        {"nothing written", {}, false, false, false},
        {"only the opener's table", marks({5}), false, true, false},
        {"another table", marks({6}), false, true, true},
        {"the opener's and another", marks({5, 6}), false, true, true},
        {"an earlier notice for all stays", marks({5}), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Utilities& u = engine.utilities;
        u.TablesChangePending = c.allBefore;
        u.AllTablesChangePending = c.allBefore;
        NoticeTablesWritten(u, c.written, 5);
        EXPECT_EQ(u.TablesChangePending, c.pending);
        EXPECT_EQ(u.AllTablesChangePending, c.all);
    }
}

}  // namespace
}  // namespace veltmark
