#pragma once
#include <QImage>
#include <string>

namespace veltmark {

// Picture files named in a patch come from whoever wrote the patch: only regular files are read, and the
// decoder may allocate no more than this, so a header that claims a huge picture is refused, not obeyed.
inline constexpr int kPictureAllocationMiB = 64;

// The file-name part of a stored name: what follows its last "\" or "/" (a patch may come from Windows).
std::string bareFileName(const std::string& name);
// The file a stored picture name stands for: a file of the same bare name in the current folder first, then
// the name as stored; empty when neither is a regular file.
std::string findPictureFile(const std::string& stored);
// The picture in a regular file; a null image when the file is none or cannot be read as a picture.
QImage readPictureFile(const std::string& path);

// What a stored name gives: the file found for it and its picture (null when there is none). Read without
// the engine lock, as a large picture takes a while.
struct NamedPicture {
    std::string file;
    QImage picture;
};
NamedPicture readNamedPicture(const std::string& stored);

}  // namespace veltmark
