#include "modules/steps/FillSeqFile.h"

#include <QFile>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// Far more sequences than a load can reach; a larger file is no sequence file and is not read into memory.
constexpr std::uintmax_t kMaxSeqFileBytes = std::uintmax_t{1} << 30;

}  // namespace

int LoadSeqFile(const QString& path, int position, FillValues& values) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    FillValues work{};
    qint64 count = 0;
    if (position < file.size()) {
        if (!file.seek(position)) return -1;
        count = file.read(reinterpret_cast<char*>(work.data()), kFillValues);
        if (count < 0) return -1;
    }
    for (qint64 i = 0; i < count; ++i) values[i] = work[i] & 127;
    return static_cast<int>(count);
}

bool SaveSeqFile(const QString& path, const FillValues& values, bool append) {
    const std::filesystem::path file(path.toStdString());
    std::vector<std::uint8_t> bytes;
    // Appending writes the old sequences and the new one as a new file, so that a failure (a full disk)
    // never leaves the old file cut short. A missing file starts empty.
    if (append && QFile::exists(path) && !readFileBytes(file, kMaxSeqFileBytes, bytes)) return false;
    bytes.insert(bytes.end(), values.begin(), values.end());
    return replaceFile(file, bytes);
}

}  // namespace veltmark
