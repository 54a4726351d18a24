/*
 * Implements the table editor's page operations on the working copy Pages. kept_ carries the
 * clipboard, the copy marks and one undo level from one opening to the next. Each edit first saves
 * the working copy into kept_.Undo; Open and Close then rebuild Pages from that saved copy, so
 * they read the pages as they were before the edit while overwriting Pages. writeBack compares
 * Pages against taken_ and sends only the pages that differ. NoticeTablesWritten turns the pages
 * written into pending-change flags.
 */
#include "files/TableEditor.h"

#include <algorithm>

#include "engine/Utilities.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

bool any(const PageMarks& marks) { return std::find(marks.begin(), marks.end(), true) != marks.end(); }

std::span<const std::uint8_t> pageValues(const TableSet& tables, int page) {
    return std::span(tables.Values).subspan(static_cast<std::size_t>(page) * kTableSteps, kTableSteps);
}

}  // namespace

// Converting to the code page first makes the padding and cutting count the file's bytes; shorter
// names get blanks appended, longer ones are cut.
std::string TableName(std::string_view text) {
    std::string bytes = toWindows1252(text);
    bytes.resize(kTableNameLength, ' ');
    return fromWindows1252(bytes);
}

// The clamp keeps LastStep a valid step: -1 becomes 0, and anything past the end becomes
// kTableSteps - 1.
TableEditor::TableEditor(const TableEditState& kept, const TableSet& pages, int lastStep)
    : Pages(pages), LastStep(static_cast<std::int16_t>(std::clamp(lastStep, 0, kTableSteps - 1))), kept_(kept),
      taken_(pages) {}

void TableEditor::blank(int page) {
    std::fill_n(Pages.Values.begin() + page * kTableSteps, kTableSteps, std::uint8_t{0});
    Pages.Names[page] = std::string(kTableNameLength, ' ');
}

void TableEditor::copyPage(int to, const TableSet& from, int page) {
    const std::span<const std::uint8_t> values = pageValues(from, page);
    std::copy(values.begin(), values.end(), Pages.Values.begin() + to * kTableSteps);
    Pages.Names[to] = from.Names[page];
}

void TableEditor::Name(int page, std::string_view text) { Pages.Names[page] = TableName(text); }

int TableEditor::Copy(const PageMarks& highlighted) {
    kept_.Clip = Pages;
    kept_.CopyMarks = highlighted;
    const auto first = std::find(highlighted.begin(), highlighted.end(), true);
    // With nothing highlighted, CopyMarks is all false, so a later Paste copies no page.
    if (first != highlighted.end()) kept_.CopyStart = static_cast<std::int16_t>(first - highlighted.begin());
    return kept_.CopyStart;
}

int TableEditor::Cut(const PageMarks& highlighted) {
    const int shown = Copy(highlighted);
    SaveUndo();
    for (int p = 0; p < kTables; ++p)
        if (highlighted[p]) blank(p);
    return shown;
}

void TableEditor::Paste(int page) {
    SaveUndo();
    int target = page;
    // target stops at the last page and drops the rest; for example, three marked pages pasted at
    // kTables - 2 land as two.
    for (int source = kept_.CopyStart; source < kTables && target < kTables; ++source)
        if (kept_.CopyMarks[source]) copyPage(target++, kept_.Clip, source);
}

bool TableEditor::Open(const PageMarks& highlighted) {
    if (!any(highlighted)) return false;
    SaveUndo();
    int taken = 0;
    // taken counts only the unhighlighted positions. For example, with pages A, B, C and page 1
    // highlighted, the result is A, blank, B, and C drops off.
    for (int q = 0; q < kTables; ++q) {
        if (highlighted[q]) blank(q);
        else copyPage(q, kept_.Undo, taken++);
    }
    return true;
}

bool TableEditor::Close(const PageMarks& highlighted) {
    if (!any(highlighted)) return false;
    SaveUndo();
    int kept = 0;
    // For example, with pages A, B, C and page 1 highlighted, the result is A, C, blank.
    for (int p = 0; p < kTables; ++p)
        if (!highlighted[p]) copyPage(kept++, kept_.Undo, p);
    while (kept < kTables) blank(kept++);
    return true;
}

void TableEditor::Undo() {
    // Before anything was ever saved there is no state to go back to, only empty pages.
    if (!kept_.UndoSaved) return;
    std::swap(Pages, kept_.Undo);
}

void TableEditor::SaveUndo() {
    // Only one level is kept, so each edit overwrites the state that the previous edit saved.
    kept_.Undo = Pages;
    kept_.UndoSaved = true;
}

void TableEditor::takeValues(int page, std::span<const std::uint8_t, kTableSteps> values) {
    std::copy(values.begin(), values.end(), Pages.Values.begin() + page * kTableSteps);
}

void TableEditor::takeNames(const std::vector<std::string>& lines) {
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(kTables));
    for (std::size_t k = 0; k < count; ++k) Pages.Names[k] = TableName(lines[k]);
}

void TableEditor::takeStore(const TableSet& store) {
    Pages = store;
    taken_ = store;
}

PageMarks TableEditor::writeBack(TableSet& store) {
    PageMarks written{};
    for (int p = 0; p < kTables; ++p) {
        const std::span<const std::uint8_t> values = pageValues(Pages, p);
        // Values and names are compared separately; a page counts as written if either differs.
        if (!std::ranges::equal(values, pageValues(taken_, p))) {
            std::ranges::copy(values, store.Values.begin() + p * kTableSteps);
            written[p] = true;
        }
        if (Pages.Names[p] != taken_.Names[p]) {
            store.Names[p] = Pages.Names[p];
            written[p] = true;
        }
    }
    // What was written is now what the store holds; the other pages still equal what was taken.
    taken_ = Pages;
    return written;
}

void NoticeTablesWritten(Utilities& utilities, const PageMarks& written, int editPage) {
    bool others = false;
    // others is set when any page besides editPage was written.
    for (int p = 0; p < kTables; ++p) others = others || (written[p] && p != editPage);
    // Nothing written means no notice at all.
    if (!others && !written[editPage]) return;
    utilities.TablesChangePending = true;
    // OR-ing here keeps an all-tables notice that is already pending from being narrowed to one
    // table.
    utilities.AllTablesChangePending = utilities.AllTablesChangePending || others;
}

}  // namespace veltmark
