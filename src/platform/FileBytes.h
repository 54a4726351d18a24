#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace veltmark {

// Reads a whole file; false when it cannot be read or is larger than maxBytes.
bool readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::vector<std::uint8_t>& bytes);

// Writes a file as a whole: the bytes go to a new file in the same folder, which is then renamed over the
// old one, so that a failure at any point (a full disk, a killed program) leaves the old file as it was.
// Every file the program writes goes through here.
bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same, with the system's reason for a failure in `error`.
bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace veltmark
