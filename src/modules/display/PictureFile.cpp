/*
 * Finds and reads picture files named in a patch. A stored name is tried by its bare name in the
 * current folder, then as stored. Only regular files are read, with a capped decoder allocation,
 * and every picture is converted to one 32-bit format.
 */
#include "modules/display/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace veltmark {
namespace {

QString pathOf(const std::string& name) { return QString::fromStdString(name); }

// An empty name is refused before it reaches QFileInfo.
bool isRegularFile(const std::string& name) { return !name.empty() && QFileInfo(pathOf(name)).isFile(); }

}  // namespace

std::string bareFileName(const std::string& name) {
    // Both separators count; "C:\pics\a.bmp" and "pics/a.bmp" both give "a.bmp", and a name with
    // neither is returned whole.
    const std::size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string findPictureFile(const std::string& stored) {
    const std::string bare = bareFileName(stored);
    // A file in the current folder wins over the stored path, even when both exist.
    if (isRegularFile(bare)) return bare;
    if (isRegularFile(stored)) return stored;
    return {};
}

QImage readPictureFile(const std::string& path) {
    if (!isRegularFile(path)) return {};
    QImageReader reader(pathOf(path));
    // Above this many MiB the reader refuses the image and returns a null one.
    reader.setAllocationLimit(kPictureAllocationMiB);
    QImage picture = reader.read();
    // Converting to RGB32 gives every picture the same pixel layout for pixelAt's reads.
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

NamedPicture readNamedPicture(const std::string& stored) {
    NamedPicture named{findPictureFile(stored), {}};
    named.picture = readPictureFile(named.file);
    return named;
}

}  // namespace veltmark
