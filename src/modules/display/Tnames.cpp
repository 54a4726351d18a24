/*
 * Shows one of an instance's 128 stored names, chosen by the input, tidied of padding. It also
 * hands the names to the table editor as pages and takes them back, marking the patch modified
 * only on a real change.
 */
#include "modules/display/Tnames.h"

#include <algorithm>

namespace veltmark {

std::string tidyName(std::string_view name) {
    std::string shown;
    std::copy_if(name.begin(), name.end(), std::back_inserter(shown), [](char c) { return c != '\0'; });
    // An all-blank name gives npos, and npos + 1 wraps to 0, so the whole string is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

void TnamesInstance::UpdateModule() {
    Slot = input(0);
    // The name is tidied again only when the selected slot changes.
    if (Slot == LastSlot) return;
    Shown = tidyName(rec().TableName[Slot]);
    LastSlot = Slot;
}

TableSet TnamesInstance::namePages() const {
    TableSet pages;
    pages.Names = rec().TableName;
    return pages;
}

void TnamesInstance::takeNames(const TableSet& pages) {
    bool changed = false;
    for (int t = 0; t < kTables; ++t) {
        // A name the editor left alone keeps its stored bytes, padding included.
        if (pages.Names[t] == rec().TableName[t]) continue;
        rec().TableName[t] = pages.Names[t];
        changed = true;
    }
    // Forces the next update to redraw the shown name even when the slot is unchanged.
    LastSlot = -1;
    if (changed) engine_.utilities.SetModified(true);
}

}  // namespace veltmark
