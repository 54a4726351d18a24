#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A MIDI file translation (.mfx): one kind of message of one channel and track as values with their times
// in clock ticks. Fixed little-endian layout without a header: the last entry's index (32 bits), the source
// tempo (16 bits), 16 reserved 32-bit numbers, the 3-character kind tag, the values, then the times as
// 32-bit floats; 78 + 5n bytes for n + 1 entries.
namespace veltmark {

struct MidiTranslation {
    static constexpr std::size_t kFixedBytes = 73;  // everything before the values
    static constexpr int kTagLength = 3;

    std::int16_t SourceTempo = 120;
    std::array<std::int32_t, 16> ReservedBlock{};
    std::string KindTag;
    std::vector<std::uint8_t> EntryValues;
    std::vector<float> EntryTimes;  // never decreasing; as many as EntryValues

    static constexpr std::size_t fileBytes(std::size_t entries) { return kFixedBytes + 5 * entries; }
};

std::vector<std::uint8_t> translationBytes(const MidiTranslation& translation);
// Writes through a temporary file that replaces the old one only when complete, so a shorter translation
// never keeps an older one's tail. False on failure.
bool writeTranslation(const std::filesystem::path& path, const MidiTranslation& translation);

// Nothing unless the whole translation is there: a negative entry index or fewer bytes than it promises
// give nothing. Trailing bytes are ignored; values are kept to 0..127 as the bus carries them.
std::optional<MidiTranslation> parseTranslation(std::span<const std::uint8_t> bytes);
std::optional<MidiTranslation> readTranslation(const std::filesystem::path& path);

}  // namespace veltmark
