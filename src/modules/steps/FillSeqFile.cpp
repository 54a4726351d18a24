#include "modules/steps/FillSeqFile.h"

#include <QFile>

namespace veltmark {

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
    QFile file(path);
    const QIODevice::OpenMode mode = append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file.open(mode)) return false;
    const qint64 written = file.write(reinterpret_cast<const char*>(values.data()), kFillValues);
    return written == kFillValues && file.flush();
}

}  // namespace veltmark
