// The user-function file: counts of variables and sub functions, two unused lines, the variables, the sub
// functions and the 128 slot texts, one item a line, in the Windows-1252 code page with CR LF line ends.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

// The three lists the editor keeps, as item texts (UTF-8, body line breaks stored as "~").
struct UserFunctionLists {
    std::vector<std::string> vars;  // name=value
    std::vector<std::string> subs;  // NAME(args) = body
    std::array<std::string, kSlots> slotTexts;  // "n. desc = body", or "n. " when empty

    UserFunctionLists();
    // No variables, no sub functions, every slot empty.
    void clear();
    bool operator==(const UserFunctionLists&) const = default;
};

// The text of an empty slot: its number and ". ".
std::string emptySlotText(int slot);
// A slot is in use when its text holds a "=".
inline bool slotUsed(std::string_view text) { return text.find('=') != std::string_view::npos; }

// Reads a whole file into `into`. On failure returns the message "<section>(<line>)Error reading <path>",
// with `into` holding what was read before it; on success an empty text.
std::string ReadUfnFile(const std::filesystem::path& path, UserFunctionLists& into);

// Writes the lists through a temporary file that replaces the old one only once complete, so a failed
// write never costs the file that was there. Returns false when anything could not be written.
bool WriteUfnFile(const std::filesystem::path& path, const UserFunctionLists& lists);

// Windows-1252 and UTF-8, both ways; a character the code page lacks is written as "?".
std::string fromCp1252(std::string_view bytes);
std::string toCp1252(std::string_view utf8);

}  // namespace veltmark::userfunc
