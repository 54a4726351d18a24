#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "modules/display/InfoRecord.h"

namespace veltmark {

inline constexpr char kInfoButtonPrefix[] = "InfoBtn-";

// Info Button: a button that opens a text of the instance's own in a window of its own. The record keeps
// the text and the window's size when it was last closed.
class InfoButtonInstance final : public InfoFrame<kInfoButtonPrefix> {
public:
    using InfoFrame::InfoFrame;

    // The text window opens at least this large, twips.
    static constexpr std::int32_t kMinWidth = 2700;
    static constexpr std::int32_t kMinHeight = 1770;

    const std::string& text() const { return rec().Content; }
    // The size the text window opens at.
    std::int32_t openWidth() const { return std::max(rec().Width, kMinWidth); }
    std::int32_t openHeight() const { return std::max(rec().Height, kMinHeight); }
    // The window closed: its text and its size, as they were then. Typing marked the patch modified already.
    void closed(std::string text, std::int32_t width, std::int32_t height);
};
using InfoButton = ModuleType<InfoButtonInstance>;

}  // namespace veltmark
