/*
 * Splits path text at whichever of '/' and '\\' comes last, so "C:\a/b.txt" splits after the '/'.
 * The base name and extension helpers cut at the first dot.
 */
#include "platform/Paths.h"

#include <QDir>

namespace veltmark {

namespace {
qsizetype lastSeparator(const QString& path) {
    // lastIndexOf returns -1 when the character is absent, so the result is -1 only when neither
    // separator appears.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

QString DirectoryOfPath(const QString& path) {
    const qsizetype at = lastSeparator(path);
    return at < 0 ? QString() : path.left(at + 1);
}

// A path ending in a separator, such as "dir/", gives an empty file name.
QString FileNameOfPath(const QString& path) {
    const qsizetype at = lastSeparator(path);
    return at < 0 ? QString() : path.mid(at + 1);
}

QString BaseNameOfPath(const QString& path) { return StripExtension(FileNameOfPath(path)); }

// The first dot is the one used: "a.tar.gz" gives "a", and ".hidden" gives "".
QString StripExtension(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

void SetCurrentDir(const QString& path) {
    if (!path.isEmpty()) QDir::setCurrent(path);
}

}  // namespace veltmark
