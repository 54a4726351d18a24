/*
 * Wraps the byte-array calls around readFileBytes, replaceFile and the Windows-1252 conversions.
 */
#include "platform/ByteArrays.h"

#include <algorithm>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Windows1252.h"

namespace veltmark {

bool DxReadArray(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    if (readFileBytes(path, kMaxArrayFile, bytes)) return true;
    // Cleared here so that a failed read leaves bytes empty, whatever readFileBytes left in it.
    bytes.clear();
    return false;
}

bool DxWriteArray(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return replaceFile(path, bytes);
}

std::vector<std::uint8_t> DxStrToArray(std::string_view text) {
    const std::string bytes = toWindows1252(text);
    return {bytes.begin(), bytes.end()};
}

std::string DxStrFromArray(std::span<const std::uint8_t> bytes, std::size_t count) {
    // The count is clamped to what is there: a count of 10 over 4 bytes reads 4.
    const std::size_t n = std::min(count, bytes.size());
    return fromWindows1252(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
}

bool FileExistsTest(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form does not throw; any error gives false.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace veltmark
