#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole files as byte arrays, and texts as the bytes a file holds: the data of the File module and of the
// picture and MIDI file code.
namespace veltmark {

// The largest file read whole into an array.
inline constexpr std::uintmax_t kMaxArrayFile = 256ull << 20;

// Every byte of the file in order; false, leaving bytes empty, when it cannot be read or is larger than
// kMaxArrayFile.
bool DxReadArray(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
// All the bytes in order as the whole file, replacing it only once they are written; false on failure.
bool DxWriteArray(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The bytes of a text in the Windows-1252 code page, one per character.
std::vector<std::uint8_t> DxStrToArray(std::string_view text);
// The text of the first count bytes (all of them when fewer), read as Windows-1252.
std::string DxStrFromArray(std::span<const std::uint8_t> bytes, std::size_t count);

// Whether a file (not a folder) is at the path.
bool FileExistsTest(const std::filesystem::path& path);

}  // namespace veltmark
