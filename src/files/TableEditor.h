#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableStore.h"

namespace veltmark {

class Utilities;

// One flag per page: the pages highlighted in the editor's list, or the pages written back.
using PageMarks = std::array<bool, kTables>;

// A page name as the table file keeps it: the first 20 characters of `text`, blank-padded, each a
// character the file's code page can hold.
std::string TableName(std::string_view text);

// What the table editor keeps from one opening to the next, whoever opens it. Kept in the engine
// (engine.state<TableEditState>()), used with its lock held.
struct TableEditState {
    TableSet Clip;               // every page as the last Copy found it
    PageMarks CopyMarks{};       // the pages highlighted at the last Copy
    std::int16_t CopyStart = 0;  // the first of them
    TableSet Undo;               // one level, exchanged with the working copy by Undo
    bool UndoSaved = false;      // Undo has a state to exchange with
    std::string TableFileName;   // the table file chosen last, where the file dialogs start
    // The table the last opener asked for: a change notice that is not for all tables is for this one.
    std::uint8_t TableEditPage = 0;
};

// The page operations of the table editor on its working copy of 128 pages of 128 values with their
// names. The window passes the highlighted pages and the current page in; nothing here takes the engine
// lock, so the window works on its copy without it and takes the lock only to take or give back pages.
class TableEditor {
public:
    // `pages`: the table store or a module's own pages; steps after `lastStep` are not the module's.
    TableEditor(const TableEditState& kept, const TableSet& pages, int lastStep);

    TableSet Pages;  // the working copy
    const std::int16_t LastStep;

    // The state for the next opening.
    const TableEditState& kept() const { return kept_; }
    std::string& TableFileName() { return kept_.TableFileName; }

    void Name(int page, std::string_view text);
    // The pages go to the copy buffer and the highlighted ones are marked for Paste. Returns the page to
    // show: the first one marked, or the first one marked at an earlier Copy when none is highlighted.
    int Copy(const PageMarks& highlighted);
    // Copy, then the highlighted pages become blank where they are.
    int Cut(const PageMarks& highlighted);
    // The marked pages of the last Copy land one after another from `page` on; what would land after the
    // last page is dropped.
    void Paste(int page);
    // A blank page at each highlighted position; the pages from there on move down and the last ones drop
    // off. False, doing nothing, when no page is highlighted.
    bool Open(const PageMarks& highlighted);
    // The highlighted pages are removed, the rest move up and blank pages fill the end. False, doing
    // nothing, when no page is highlighted.
    bool Close(const PageMarks& highlighted);
    // Exchanges the working copy with the state saved last, so a second Undo redoes.
    void Undo();
    void SaveUndo();

    // The values of one page, as the fill editor hands them back.
    void takeValues(int page, std::span<const std::uint8_t, kTableSteps> values);
    // A text file's lines name the pages from the first on; other names and every value stay.
    void takeNames(const std::vector<std::string>& lines);

    // Editing the table store. The working copy and the store it was taken from become `store`.
    void takeStore(const TableSet& store);
    // Writes into `store` the values and the name of each page where they differ from what the editor
    // took, leaving the tables that nobody edited as the modules left them. Returns the pages written.
    PageMarks writeBack(TableSet& store);

private:
    void blank(int page);
    void copyPage(int to, const TableSet& from, int page);

    TableEditState kept_;
    TableSet taken_;  // the store as the editor took it, or as it last wrote it back
};

// Tells the table modules, from the next tick on, that the editor changed these tables of the store; the
// notice names one table only when just the opener's table changed.
void NoticeTablesWritten(Utilities& utilities, const PageMarks& written, int editPage);

}  // namespace veltmark
