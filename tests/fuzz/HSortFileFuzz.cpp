// Feeds arbitrary files to the reader of the harmonic sort keys ("hsort.bin"): the current key it takes
// is one of the twelve, and what it read writes back to a file that reads as the same table.
#include <QString>

#include "fuzz/FuzzSupport.h"
#include "modules/steps/HSortTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    const QString path = QString::fromStdString(fuzz::writeScratchFile({data, size}, kHSortFileName).string());
    HSortTable table;
    require(LoadHSortFile(table, path));
    require(table.HSortCurrentKey >= 0 && table.HSortCurrentKey < kHSortKeys);
    const QString copy = QString::fromStdString((fuzz::scratchFolder() / "copy.bin").string());
    require(SaveHSortFile(table, copy));
    HSortTable again;
    require(LoadHSortFile(again, copy));
    require(again.HSortCurrentKey == table.HSortCurrentKey && again.HSortKeys == table.HSortKeys &&
            again.HSortKeyNames == table.HSortKeyNames);
    return 0;
}
