#pragma once
#include <QImage>
#include <cstdint>
#include <string>

#include "modules/display/InfoRecord.h"
#include "modules/display/PictureFile.h"

namespace veltmark {

inline constexpr char kInfoPicPrefix[] = "InfoPic-";

// Info Picture: a picture from a file on the desktop. The patch keeps only the file's name; the picture
// is read again from the file whenever the instance is made. The panel shows it and takes the size the
// instance gives.
class InfoPicInstance final : public InfoFrame<kInfoPicPrefix> {
public:
    using InfoFrame::InfoFrame;

    // A new one has no picture and the face's designed size, twips.
    static constexpr std::int32_t kNewSize = 720;

    std::uint64_t Pictures = 0;  // counts the pictures taken, so that the panel shows a new one

    void Form_Load() override;
    void UpdateModule() override { followPastEdge(); }

    const QImage& picture() const { return picture_; }
    const std::string& fileName() const { return rec().Content; }
    // "Load an Image": `file` is the picture's from now on, shown as `read` (readNamedPicture of it) with
    // the size it gives, and the patch is marked modified. False, changing nothing, when no picture was read.
    bool choose(const std::string& file, NamedPicture read);
    // The colour of the picture's pixel at (x, y), pixels from its top left corner, as red + 256 green +
    // 65536 blue; -1 for a point outside the picture, and everywhere while there is none.
    std::int32_t pixelAt(float x, float y) const;
    // Names the picture: "InfoPic-1 (8x8) name.bmp"; empty while there is none.
    std::string pictureTip() const { return tip_; }
    void setSize(std::int32_t width, std::int32_t height);

private:
    // A picture that was read is shown from now on, and sizes the panel.
    bool take(NamedPicture read);

    QImage picture_;
    std::string tip_;
};
using InfoPic = ModuleType<InfoPicInstance>;

// The panel's side for a picture side of `pixels`: 15 twips a pixel, or 150 for 10 pixels and fewer.
constexpr std::int32_t infoPicTwips(int pixels) { return pixels > 10 ? 15 * pixels : 150; }

// The live Info Picture of a user function's index (0 for the name ending in 1); null when the type has no
// instances or no live one has that index.
InfoPicInstance* infoPicture(Engine& engine, int index);

}  // namespace veltmark
