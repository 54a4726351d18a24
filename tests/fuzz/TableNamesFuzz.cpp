// Feeds arbitrary text files to the table editor's name import: each page name it takes is one the table
// file can hold, 20 characters blank-padded, and the pages past the file's lines keep their names.
#include "files/BankNames.h"
#include "files/TableEditor.h"
#include "platform/Windows1252.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    std::vector<std::string> lines;
    require(readTextLines(fuzz::writeScratchFile({data, size}), kTables, lines));
    require(lines.size() <= static_cast<std::size_t>(kTables));
    const TableSet blank;
    TableEditor editor(TableEditState{}, blank, kTableSteps - 1);
    editor.takeNames(lines);
    for (int page = 0; page < kTables; ++page) {
        const std::string& name = editor.Pages.Names[page];
        if (static_cast<std::size_t>(page) >= lines.size()) {
            require(name == blank.Names[page]);
            continue;
        }
        require(toWindows1252(name).size() == kTableNameLength && name == TableName(name));
    }
    return 0;
}
