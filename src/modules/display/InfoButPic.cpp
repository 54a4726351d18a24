/*
 * Keeps a Pic Button's picture file name and checks a chosen file before the button takes it. The
 * check reads the whole picture, and the caption of the picture window depends on that window's
 * width.
 */
#include "modules/display/InfoButPic.h"

#include <QFileInfo>

#include "modules/display/PictureFile.h"

namespace veltmark {

PictureChoice checkPictureChoice(const std::string& file) {
    // An empty name or a missing file is refused before any read is tried.
    if (file.empty() || !QFileInfo::exists(QString::fromStdString(file))) return PictureChoice::NotFound;
    return readPictureFile(file).isNull() ? PictureChoice::Unreadable : PictureChoice::Taken;
}

void InfoButPicInstance::choose(const std::string& file) {
    rec().Content = file;
    engine_.utilities.SetModified(true);
}

std::string InfoButPicInstance::shownFile() const { return findPictureFile(rec().Content); }

std::string picWindowCaption(const std::string& file, std::int32_t widthTwips) {
    // For example, "C:\pics\a.bmp" is shown whole at 4600 twips and as "a.bmp" at 4500.
    return widthTwips > 4500 ? file : bareFileName(file);
}

}  // namespace veltmark
