/*
 * Replaces or removes every occurrence of a text part, scanning left to right and resuming each
 * search just past the previous match, so an inserted replacement is never searched again.
 */
#include "platform/TextEdits.h"

namespace veltmark {

std::string ReplaceText(std::string_view text, std::string_view part, std::string_view replacement) {
    if (part.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + part.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string RemoveText(std::string_view text, std::string_view part) { return ReplaceText(text, part, {}); }

}  // namespace veltmark
