/*
 * Stores the text window's text and size as they stood when it closed.
 */
#include "modules/display/InfoButton.h"

namespace veltmark {

void InfoButtonInstance::closed(std::string text, std::int32_t width, std::int32_t height) {
    rec().Content = std::move(text);
    rec().Width = width;
    rec().Height = height;
}

}  // namespace veltmark
