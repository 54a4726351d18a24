// Feeds arbitrary sequence files to the fill editor's reader, at a position taken from the input's first
// two bytes: it reads the bytes that are there, at most 128, as 7-bit values, and leaves the rest.
#include <QString>

#include "fuzz/FuzzSupport.h"
#include "modules/steps/FillSeqFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    if (size < 2) return 0;
    const std::size_t position = data[0] | data[1] << 8;
    const std::span<const std::uint8_t> file(data + 2, size - 2);
    const QString path = QString::fromStdString(fuzz::writeScratchFile(file).string());
    FillValues values;
    values.fill(200);  // a byte no read leaves
    const int count = LoadSeqFile(path, static_cast<int>(position), values);
    const std::size_t expected = position < file.size() ? std::min<std::size_t>(file.size() - position, kFillValues) : 0;
    require(count == static_cast<int>(expected));
    for (std::size_t k = 0; k < kFillValues; ++k)
        require(values[k] == (k < expected ? (file[position + k] & 127) : 200));
    return 0;
}
