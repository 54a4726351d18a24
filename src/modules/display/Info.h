#pragma once
#include <cstdint>
#include <string>

#include "modules/display/InfoRecord.h"

namespace veltmark {

inline constexpr char kInfoBoxPrefix[] = "InfoBox-";

// Info Box: a note on the desktop whose text, colour and size belong to the patch. The text lives here;
// the panel shows it and hands back what the user types.
class InfoInstance final : public InfoFrame<kInfoBoxPrefix> {
public:
    using InfoFrame::InfoFrame;

    static constexpr std::int32_t kNewWidth = 1680;
    static constexpr std::int32_t kNewHeight = 375;

    int ColourStep = 0;      // 0..6, not stored: a loaded box starts again at 0
    std::uint64_t Written = 0;  // counts the writes of user functions, so that the panel shows them

    void Form_Load() override;
    void UpdateModule() override { followPastEdge(); }

    const std::string& text() const { return rec().Content; }
    // What the user typed: marks the patch modified. A text longer than a record keeps is cut there.
    void typeText(std::string text);
    // What a user function writes: the patch is not marked modified by it.
    void writeText(std::string text);
    // The next of the seven colour pairs.
    void stepColour();
    std::int32_t textColour() const { return rec().TextColor; }
    // Black text stands on white, every other colour on black.
    bool whiteGround() const { return rec().TextColor == 0; }
    void setSize(std::int32_t width, std::int32_t height);
};
using Info = ModuleType<InfoInstance>;

// The text area of a box of the given outer size, twips: 300 narrower and 105 lower, never below 30.
std::int32_t infoTextWidth(std::int32_t width);
std::int32_t infoTextHeight(std::int32_t height);

}  // namespace veltmark
