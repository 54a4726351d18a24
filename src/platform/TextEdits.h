#pragma once
#include <string>
#include <string_view>

// Text edits of the MIDI file code. Letter case counts, and every occurrence is edited.
namespace veltmark {

// Whether the text holds any character.
constexpr bool TextNotEmpty(std::string_view text) { return !text.empty(); }

// The text without any occurrence of part; the text itself for an empty part.
std::string RemoveText(std::string_view text, std::string_view part);

// The text with every occurrence of part replaced by replacement, left to right, the replacements not
// searched again; the text itself for an empty part.
std::string ReplaceText(std::string_view text, std::string_view part, std::string_view replacement);

}  // namespace veltmark
