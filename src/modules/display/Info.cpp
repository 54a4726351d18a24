/*
 * Holds the Info Box note: its text, colour and size in the record. Both typed and
 * function-written text are cut to what a record string keeps; only typing marks the patch
 * modified. The colour steps through seven fixed colours, and a new box gets a default size.
 */
#include "modules/display/Info.h"

#include <algorithm>

#include "platform/Windows1252.h"

namespace veltmark {
namespace {

// Packs a colour as red + 256 green + 65536 blue; rgb(255, 128, 64) gives 255 + 32768 + 4194304 =
// 4227327.
constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The text colour of each step; step 6, black, stands on white.
constexpr std::int32_t kStepColours[7] = {rgb(255, 255, 255), rgb(0, 255, 255), rgb(0, 255, 0), rgb(255, 128, 64),
                                          rgb(255, 255, 0),   rgb(255, 0, 255), rgb(0, 0, 0)};

// A text whose own byte count fits is kept as is; a longer one is measured in the file's code
// page, and only one that overflows there is cut to the limit in that code page and converted
// back.
std::string cutToRecord(std::string text) {
    if (text.size() <= kInfoTextBytes) return text;
    std::string bytes = toWindows1252(text);
    if (bytes.size() <= kInfoTextBytes) return text;
    bytes.resize(kInfoTextBytes);
    return fromWindows1252(bytes);
}

}  // namespace

// For example, width 1680 gives 1380; width 200 would go negative and gives 30.
std::int32_t infoTextWidth(std::int32_t width) { return std::max(width - 300, 30); }
std::int32_t infoTextHeight(std::int32_t height) { return std::max(height - 105, 30); }

void InfoInstance::Form_Load() {
    InfoFrame::Form_Load();
    // A nonzero height means the box was loaded with its size and colour, which are kept; only a
    // new box gets the defaults.
    if (rec().Height != 0) return;
    rec().Width = kNewWidth;
    rec().Height = kNewHeight;
    rec().TextColor = kStepColours[0];
}

void InfoInstance::typeText(std::string text) {
    rec().Content = cutToRecord(std::move(text));
    engine_.utilities.SetModified(true);
}

void InfoInstance::writeText(std::string text) {
    rec().Content = cutToRecord(std::move(text));
    ++Written;
}

void InfoInstance::stepColour() {
    // Wraps from 6 back to 0, so the eighth press returns to the first colour.
    ColourStep = (ColourStep + 1) % 7;
    rec().TextColor = kStepColours[ColourStep];
}

void InfoInstance::setSize(std::int32_t width, std::int32_t height) {
    rec().Width = width;
    rec().Height = height;
}

}  // namespace veltmark
