#include "platform/XtrnAPI.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace veltmark::XtrnAPI {

// Permission bits alone do not tell: a read-only mount, an access list or a network share can refuse a
// write the bits allow, so the folder is asked by creating (and at once removing) a file in it.
bool CheckProgramDrive(const std::filesystem::path& dataFolder) {
    const QString folder = QString::fromStdString(dataFolder.string());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".veltmark-write-check-XXXXXX")));
    return probe.open();
}

}  // namespace veltmark::XtrnAPI
