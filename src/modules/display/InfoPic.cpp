/*
 * Shows an Info Picture read from its stored file name. take() is the single path by which a
 * picture becomes shown: it bumps Pictures, builds the tip and sizes the panel from the picture.
 * choose() adds storing the name and marking the patch modified. Form_Load then puts back a saved
 * size over the one take() set.
 */
#include "modules/display/InfoPic.h"

#include <cmath>

namespace veltmark {

void InfoPicInstance::Form_Load() {
    InfoFrame::Form_Load();
    // Read before take(), which overwrites Width and Height with the picture's size.
    const std::int32_t width = rec().Width;
    const std::int32_t height = rec().Height;
    const bool shown = !rec().Content.empty() && take(readNamedPicture(rec().Content));
    // A loaded panel keeps the size it was saved with, whatever its picture's.
    if (height != 0)
        setSize(width, height);
    else if (!shown)
        setSize(kNewSize, kNewSize);
}

// A null picture leaves the shown picture, tip, counter and size as they were.
bool InfoPicInstance::take(NamedPicture read) {
    if (read.picture.isNull()) return false;
    picture_ = std::move(read.picture);
    ++Pictures;
    // The index counts from 1 in the tip: mID 0 with a 32x16 picture gives "InfoPic-1 (32x16) "
    // and the file.
    tip_ = std::string(kInfoPicPrefix) + std::to_string(mID + 1) + " (" + std::to_string(picture_.width()) + "x" +
           std::to_string(picture_.height()) + ") " + read.file;
    setSize(infoPicTwips(picture_.width()), infoPicTwips(picture_.height()));
    return true;
}

bool InfoPicInstance::choose(const std::string& file, NamedPicture read) {
    if (!take(std::move(read))) return false;
    // The name is stored only after a picture was taken, so a failed read leaves the old name.
    rec().Content = file;
    engine_.utilities.SetModified(true);
    return true;
}

std::int32_t InfoPicInstance::pixelAt(float x, float y) const {
    // NaN or infinite coordinates are refused before rounding.
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    // Rounds to the nearest pixel under the current rounding mode; 3.6 becomes 4.
    const double px = std::nearbyint(x);
    const double py = std::nearbyint(y);
    // With no picture, width and height are 0, so every point is refused here.
    if (px < 0 || py < 0 || px >= picture_.width() || py >= picture_.height()) return -1;
    const QRgb c = picture_.pixel(static_cast<int>(px), static_cast<int>(py));
    return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

void InfoPicInstance::setSize(std::int32_t width, std::int32_t height) {
    rec().Width = width;
    rec().Height = height;
}

InfoPicInstance* infoPicture(Engine& engine, int index) {
    auto* type = dynamic_cast<InfoPic*>(engine.type(TypeId::InfoPic));
    // The index must lie within the type's slots and name a live record.
    if (!type || !type->HasInstances() || index < 0 || index >= type->slotCount() || !type->Recs[index].live())
        return nullptr;
    // Records read from a file have no instances until they are made.
    if (static_cast<std::size_t>(index) >= type->Forms.size()) return nullptr;
    return type->at(index);
}

}  // namespace veltmark
