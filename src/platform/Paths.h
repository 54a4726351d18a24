#pragma once
#include <QString>

namespace veltmark {

// Path text helpers. They work with both separators, since patch files may name Windows paths.
QString DirectoryOfPath(const QString& path);  // up to and including the last separator; "" when none
QString FileNameOfPath(const QString& path);   // after the last separator; "" when none or at the end
QString BaseNameOfPath(const QString& path);   // the file name cut before its first "."
QString StripExtension(const QString& text);   // the whole text cut before its first "."
// Sets the process working folder; failures are ignored.
void SetCurrentDir(const QString& path);

}  // namespace veltmark
