#pragma once
// Shared pieces of the module-file tests: an engine that records its messages, a scratch folder, and
// small builders of file images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "files/PatchHeader.h"
#include "platform/RecordCodec.h"

namespace veltmark::test {

class RecordingObserver : public EngineObserver {
public:
    std::vector<std::string> messages;
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
};

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("veltmark-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where two images first differ, for readable failures; -1 when they are equal.
inline long firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// A header that the reader accepts, with the given counts, followed by nothing.
inline PatchHeader acceptedHeader() {
    PatchHeader h;
    h.FileId = PatchHeader::kFileId;
    h.FormatRevision = PatchHeader::kFormatRevision;
    h.Tempo = 120;
    h.VersionMajor = 3;
    h.VersionMinor = 1;
    return h;
}

inline std::vector<std::uint8_t> headerBytes(PatchHeader h) { return encodeRecord(h); }

// Appends records of a slot's shape with every string empty, InUse set as given, and the name
// `name` as the first string when the shape begins with a head.
inline void appendShapedRecord(std::vector<std::uint8_t>& image, const RecordShape& shape, std::int16_t inUse,
                               const std::string& name = {}) {
    RecordWriter out(image);
    bool first = true;
    bool firstString = true;
    for (const ShapeRun& run : shape) {
        switch (run.kind) {
        case ShapeRun::Bytes:
            for (int i = 0; i < run.count; ++i) {
                const bool inUseByte = first && i < 2;
                out.u8(inUseByte ? static_cast<std::uint8_t>((inUse >> (8 * i)) & 0xFF) : static_cast<std::uint8_t>(i * 7));
            }
            break;
        case ShapeRun::Strings:
            for (int i = 0; i < run.count; ++i) {
                out.str(firstString ? name : (i % 5 == 0 ? std::string("~ Stop") : std::string()));
                firstString = false;
            }
            break;
        case ShapeRun::Fixed:
            for (int i = 0; i < run.count; ++i) out.fixed("page", run.width);
            break;
        case ShapeRun::Growable:
            out.growableDescriptor(3);
            for (int i = 0; i < 3 * run.width; ++i) out.u8(static_cast<std::uint8_t>(i));
            break;
        }
        first = false;
    }
}

}  // namespace veltmark::test
