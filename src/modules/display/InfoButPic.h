#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "modules/display/InfoRecord.h"

namespace veltmark {

// The module map's prefix of a Pic Button; its record is named "PicBtn-" and its panel "Pic-".
inline constexpr char kPicButtonMapPrefix[] = "BPic-";

// Pic Button: a button that shows a picture from a file in a window of its own. Only the file's name
// belongs to the patch; the picture is read each time the window opens.
class InfoButPicInstance final : public InfoFrame<kPicButtonMapPrefix> {
public:
    using InfoFrame::InfoFrame;

    const std::string& fileName() const { return rec().Content; }
    // "Load an Image": the file (checked by checkPictureChoice) is the button's from now on, and the patch
    // is marked modified.
    void choose(const std::string& file);
    // The file the window shows: the stored name's bare name in the current folder, else the stored name;
    // empty when neither is a file.
    std::string shownFile() const;
};
using InfoButPic = ModuleType<InfoButPicInstance>;

// Whether a chosen file may become a Pic Button's: only a readable picture does, so the button never
// keeps a name it cannot show. Reads the file: call it without the engine lock.
enum class PictureChoice { Taken, NotFound, Unreadable };
PictureChoice checkPictureChoice(const std::string& file);

// The picture window's size for a picture side of `pixels`, twips: the picture and the window's margins,
// at least 300 wide and 600 high.
constexpr std::int32_t picWindowWidth(int pixels) { return std::max(15 * pixels + 60, 300); }
constexpr std::int32_t picWindowHeight(int pixels) { return std::max(15 * pixels + 330, 600); }
// The window's caption: the whole name when the window is wider than 4500 twips, else its bare name.
std::string picWindowCaption(const std::string& file, std::int32_t widthTwips);

}  // namespace veltmark
