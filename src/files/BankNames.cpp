/*
 * Fills the engine's bank and program name tables from text files below the program folder.
 * LoadNameTables reads the bank list with readTextLines. It then reads each bank's file, when its
 * path passes staysInside, into the program names for that bank.
 */
#include "files/BankNames.h"

#include <algorithm>

#include "engine/Utilities.h"
#include "platform/FileBytes.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

constexpr int kBanks = 128;
constexpr int kPrograms = 128;
// A name file is a list of short lines; anything much larger is not one.
constexpr std::uintmax_t kMaxNameFileBytes = 1 << 20;

// A bank line names a file inside the "Names" folder: a relative path, with either slash, that never
// climbs out of it.
bool staysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Any ".." part is refused, even one that would climb back in, such as "a/../b".
    return std::none_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

bool readTextLines(const std::filesystem::path& path, std::size_t maxLines, std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    // The size cap is passed to readFileBytes; when that call fails, lines is left as it was.
    if (!readFileBytes(path, kMaxNameFileBytes, bytes)) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    lines.clear();
    std::size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        // Only a CR right before the LF, or at the very end of the text, is dropped: "ab CR LF cd"
        // gives "ab" and "cd".
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(fromWindows1252(text.substr(start, end - start)));
        start = next;
    }
    return true;
}

void LoadNameTables(Utilities& utilities, const std::filesystem::path& programFolder) {
    const std::filesystem::path names = programFolder / "Names";
    std::vector<std::string> banks;
    if (!readTextLines(names / "Banks.txt", kBanks, banks)) return;
    std::vector<std::string> programs;
    for (std::size_t b = 0; b < banks.size(); ++b) {
        // The bank's name is the line itself, and it is set even when that bank's file is passed
        // over.
        utilities.BankNames[b] = banks[b];
        std::string relative = banks[b];
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (!staysInside(relative) || !readTextLines(names / relative, kPrograms, programs)) continue;
        // Programs are stored program-major: program 5 of bank 2 lands at 5 * 128 + 2 = 642.
        for (std::size_t k = 0; k < programs.size(); ++k) utilities.ProgramNames[k * kBanks + b] = programs[k];
    }
}

}  // namespace veltmark
