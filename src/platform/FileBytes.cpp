/*
 * Reads whole files into byte vectors with a size cap, and writes whole files through QSaveFile,
 * whose commit puts the new contents in place only after every byte has been written.
 */
#include "platform/FileBytes.h"

#include <QSaveFile>
#include <QString>
#include <fstream>

namespace veltmark {

bool readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::vector<std::uint8_t>& bytes) {
    // Opened at its end, so tellg gives the size before anything is read; an empty file reads as
    // zero bytes and succeeds.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes) return false;
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::string ignored;
    return replaceFile(path, bytes, ignored);
}

bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path.string()));
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure, just like a failed open or commit; a QSaveFile that is
    // never committed leaves the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(bytes.data()), size) != size ||
        !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace veltmark
