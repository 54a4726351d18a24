// Feeds arbitrary files to the table reader, which reads both the table store's and the tuning table's
// files: a file it takes must write back to bytes that read again as the same tables.
#include "files/AuxFiles.h"
#include "engine/TableStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    TableSet tables;
    if (!readTableFile(fuzz::writeScratchFile({data, size}), tables)) {
        require(size < kTableFileBytes);
        return 0;
    }
    const std::filesystem::path copy = fuzz::scratchFolder() / "copy.tbl";
    require(writeTableFile(copy, tables));
    require(std::filesystem::file_size(copy) == kTableFileBytes);
    TableSet again;
    require(readTableFile(copy, again));
    require(again.Values == tables.Values && again.Names == tables.Names);
    return 0;
}
