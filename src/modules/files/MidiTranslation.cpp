/*
 * Turns a MidiTranslation into its .mfx bytes and back, and reads or writes it through the
 * platform's byte-array file helpers. Every multi-byte number goes through put and take, which
 * store little-endian whatever the machine's byte order is.
 */
#include "modules/files/MidiTranslation.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/ByteArrays.h"

namespace veltmark {

namespace {

template <class T>
void put(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(raw), std::end(raw));
    out.insert(out.end(), std::begin(raw), std::end(raw));
}

template <class T>
T take(const std::uint8_t* p) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(raw), std::end(raw));
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

}  // namespace

std::vector<std::uint8_t> translationBytes(const MidiTranslation& t) {
    // Only as many entries as both lists hold are written, and the count field stores the last
    // index: 3 entries write 2.
    const std::size_t entries = std::min(t.EntryValues.size(), t.EntryTimes.size());
    std::vector<std::uint8_t> out;
    out.reserve(MidiTranslation::fileBytes(entries));
    put<std::int32_t>(out, static_cast<std::int32_t>(entries) - 1);
    put<std::int16_t>(out, t.SourceTempo);
    for (std::int32_t r : t.ReservedBlock) put<std::int32_t>(out, r);
    // The tag is cut or padded with blanks to exactly 3 bytes, so the values always start at byte
    // 73.
    std::string tag = t.KindTag.substr(0, MidiTranslation::kTagLength);
    tag.resize(MidiTranslation::kTagLength, ' ');
    out.insert(out.end(), tag.begin(), tag.end());
    out.insert(out.end(), t.EntryValues.begin(), t.EntryValues.begin() + static_cast<std::ptrdiff_t>(entries));
    for (std::size_t i = 0; i < entries; ++i) put<float>(out, t.EntryTimes[i]);
    return out;
}

bool writeTranslation(const std::filesystem::path& path, const MidiTranslation& translation) {
    if (translation.EntryValues.empty()) return false;
    return DxWriteArray(path, translationBytes(translation));
}

std::optional<MidiTranslation> parseTranslation(std::span<const std::uint8_t> bytes) {
    // 78 bytes is the size of a single entry, so a shorter buffer cannot hold any translation.
    if (bytes.size() < MidiTranslation::fileBytes(1)) return std::nullopt;
    const std::int32_t last = take<std::int32_t>(bytes.data());
    if (last < 0) return std::nullopt;
    const std::size_t entries = static_cast<std::size_t>(last) + 1;
    if (bytes.size() < MidiTranslation::fileBytes(entries)) return std::nullopt;
    MidiTranslation t;
    // Offsets follow the layout: tempo at 4, reserved numbers at 6 + 4r, tag at 70 and values at
    // 73. With 3 entries the times start at 76 and the file needs 88 bytes.
    t.SourceTempo = take<std::int16_t>(bytes.data() + 4);
    for (std::size_t r = 0; r < t.ReservedBlock.size(); ++r) t.ReservedBlock[r] = take<std::int32_t>(bytes.data() + 6 + 4 * r);
    t.KindTag.assign(reinterpret_cast<const char*>(bytes.data() + 70), MidiTranslation::kTagLength);
    const std::uint8_t* values = bytes.data() + MidiTranslation::kFixedBytes;
    t.EntryValues.resize(entries);
    for (std::size_t i = 0; i < entries; ++i) t.EntryValues[i] = values[i] & 127;
    const std::uint8_t* times = values + entries;
    t.EntryTimes.resize(entries);
    for (std::size_t i = 0; i < entries; ++i) t.EntryTimes[i] = take<float>(times + 4 * i);
    return t;
}

std::optional<MidiTranslation> readTranslation(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!DxReadArray(path, bytes)) return std::nullopt;
    return parseTranslation(bytes);
}

}  // namespace veltmark
