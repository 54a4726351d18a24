#pragma once
// What the fuzz targets share. Most readers take a path, so each input is written to a file in a folder
// of this process's own, which goes when the run ends.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace veltmark::fuzz {

class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("veltmark-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

// Writes the bytes as the file `name` of the scratch folder and returns its path.
inline std::filesystem::path writeScratchFile(std::span<const std::uint8_t> bytes, const std::string& name = "input") {
    const std::filesystem::path path = scratchFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
    return path;
}

// A broken promise of a reader: the fuzzer keeps the input that showed it.
inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace veltmark::fuzz
