#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace veltmark {

class Utilities;

// The lines of a text file in the Windows-1252 code page, as UTF-8, at most maxLines of them. Lines end with
// CR LF or LF; a last line without an ending counts. False when the file cannot be read.
bool readTextLines(const std::filesystem::path& path, std::size_t maxLines, std::vector<std::string>& lines);

// Reads the bank and program names once at start-up: "Names/Banks.txt" of the program folder names one
// bank file per line (bank 0 first), and each bank file below "Names" names one program per line. A
// missing or unreadable file leaves its names empty; a bank line that would leave the "Names" folder is
// passed over. Lines are taken whole and at most 128 of each file are used.
void LoadNameTables(Utilities& utilities, const std::filesystem::path& programFolder);

}  // namespace veltmark
