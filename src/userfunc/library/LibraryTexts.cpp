/*
 * Implements the UTF-8 helpers by skipping continuation bytes to count and locate characters.
 * Codes go through the Windows-1252 conversion one character at a time, and file names are
 * resolved against a working folder.
 */
#include "userfunc/library/LibraryTexts.h"

#include <cctype>
#include <system_error>

#include "platform/Windows1252.h"

namespace veltmark::userfunc {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so every other byte begins a new character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset of character position n, or the text's size when it has fewer.
std::size_t offsetOf(std::string_view text, int n) {
    // Each step passes one lead byte and its continuation bytes. In "aé", where é takes two bytes,
    // n = 1 gives 1 and n = 2 gives 3.
    std::size_t at = 0;
    for (; n > 0 && at < text.size(); --n) {
        ++at;
        while (at < text.size() && continuation(text[at])) ++at;
    }
    return at;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

int characterCount(std::string_view text) {
    int n = 0;
    for (const char c : text) n += continuation(c) ? 0 : 1;
    return n;
}

// A negative first counts from 0, and a first past the end gives an empty view. The result views
// text, so it lives only as long as text does.
std::string_view characters(std::string_view text, int first, int count) {
    const std::size_t from = offsetOf(text, first < 0 ? 0 : first);
    const std::string_view rest = text.substr(from);
    return count < 0 ? rest : rest.substr(0, offsetOf(rest, count));
}

// The char cast keeps only the low byte of a code outside 0..255.
std::string characterOfCode(int code) { return fromWindows1252(std::string(1, static_cast<char>(code))); }

int codeOfFirstCharacter(std::string_view text) {
    if (text.empty()) return 0;
    const std::string bytes = toWindows1252(characters(text, 0, 1));
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
}

bool isBlank(std::string_view text) {
    for (const char c : text)
        if (!space(c)) return false;
    return true;
}

std::filesystem::path formulaPath(std::string_view name, const std::filesystem::path& workingFolder) {
    std::string text(name);
    for (char& c : text)
        if (c == '\\') c = '/';
    std::filesystem::path path(text);
    if (path.is_absolute()) return path;
    if (!workingFolder.empty()) return workingFolder / path;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    // If the process's folder cannot be read, the relative path is returned unjoined.
    return error ? path : here / path;
}

}  // namespace veltmark::userfunc
