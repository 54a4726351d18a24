/*
 * Implements the BASIC-style text helpers. Searches become 1-based positions through positionOf,
 * and starts and counts out of range are clamped instead of failing.
 */
#include "platform/Strings.h"

#include <algorithm>
#include <iterator>

namespace veltmark {
namespace {

// npos becomes 0 and index i becomes i + 1; 'b' in "abc" is at index 1, so the result is 2.
int positionOf(std::size_t found) { return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1; }

}  // namespace

int inStr(std::string_view text, std::string_view sought) {
    // Without this check, an empty sought would be found at index 0 of an empty text and give 1.
    if (text.empty()) {
        return 0;
    }
    return positionOf(text.find(sought));
}

int inStr(std::string_view text, char sought) { return positionOf(text.find(sought)); }

std::string mid(std::string_view text, int start, int length) {
    const auto from = static_cast<std::size_t>(std::max(start, 1) - 1);
    if (from >= text.size() || length <= 0) {
        return {};
    }
    return std::string(text.substr(from, static_cast<std::size_t>(length)));
}

std::string trimField(std::string_view text) {
    const std::size_t last = text.find_last_not_of(std::string_view(" \0", 2));
    // A field made only of padding gives an empty string; otherwise first cannot pass last,
    // because the character at last is not a blank.
    if (last == std::string_view::npos) {
        return {};
    }
    const std::size_t first = text.find_first_not_of(' ');
    return std::string(text.substr(first, last + 1 - first));
}

std::string removeChars(std::string_view text, std::string_view set) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [set](char c) { return set.find(c) == std::string_view::npos; });
    return kept;
}

std::string takeFront(std::string& text, int count) {
    // A negative count becomes 0, and a count past the end takes the whole text.
    const std::size_t taken = std::min(static_cast<std::size_t>(std::max(count, 0)), text.size());
    std::string front = text.substr(0, taken);
    text.erase(0, taken);
    return front;
}

}  // namespace veltmark
