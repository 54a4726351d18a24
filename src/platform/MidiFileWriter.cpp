/*
 * Encodes a Standard MIDI File in memory. Each track is a byte buffer, and every write call
 * appends to it a variable-length delta followed by the event bytes. bytes() then puts those
 * buffers behind an MThd header and wraps each one in an MTrk chunk, adding its length and
 * end-of-track event. Tracks are reached by number through track(), which uses vector::at and so
 * throws std::out_of_range for a bad number. save hands the finished bytes to replaceFile.
 */
#include "platform/MidiFileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// Writes value as 7-bit groups, most significant first, with the top bit set on every byte but the
// last. For example, 200 (0xC8) gives the groups 0x48 and 0x01 and is written as 0x81, 0x48. A
// value of 0 is written as the single byte 0x00, because the do-while loop runs once.
void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Keeping only 28 bits means there are at most four groups, which is the size of the array.
    // Any higher bits of a larger value are lost.
    value &= 0x0FFFFFFF;  // the largest quantity the format can hold
    std::array<std::uint8_t, 4> groups{};
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

// Writes the low `bytes` bytes of value, high byte first. For example, 480 with 2 bytes gives
// 0x01, 0xE0. Bits above them are dropped by the cast.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes the characters of the chunk ID with no terminator.
void putChunkId(std::vector<std::uint8_t>& out, std::string_view id) {
    for (char c : id) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

// Puts back the same defaults the members are initialised with.
void MidiFileWriter::clear() {
    tracks_.clear();
    format_ = 1;
    division_ = 480;
}

void MidiFileWriter::setHeader(int format, int division) {
    format_ = format;
    division_ = division;
}

int MidiFileWriter::addTrack() {
    // The reserve lets the first few kilobytes of events be appended without reallocating. The new
    // track is the last one, so its number is the count minus one.
    tracks_.emplace_back().reserve(4096);
    return trackCount() - 1;
}

void MidiFileWriter::deleteTrack(int track) {
    // A number out of range does nothing. After a removal, any track numbers the caller holds
    // above it now point one track further on.
    if (track >= 0 && track < trackCount()) tracks_.erase(tracks_.begin() + track);
}

void MidiFileWriter::writeEvent(int index, std::uint32_t delta, std::span<const std::uint8_t> message) {
    std::vector<std::uint8_t>& out = track(index);
    putVariableLength(out, delta);
    // The message is copied as given, so the caller must supply the whole message, status byte
    // included.
    out.insert(out.end(), message.begin(), message.end());
}

void MidiFileWriter::writeMeta(int index, std::uint32_t delta, std::uint8_t type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t>& out = track(index);
    putVariableLength(out, delta);
    // A meta event is written as 0xFF, its type, the data length as a variable-length quantity,
    // and then the data.
    out.push_back(0xFF);
    out.push_back(type);
    putVariableLength(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

void MidiFileWriter::writeTempo(int index, std::uint32_t delta, double microsecondsPerQuarter) {
    // Clamping before rounding keeps the value between 1 and 24 bits. nearbyint uses the current
    // rounding mode, which is to-nearest by default, so 500000.4 becomes 500000.
    const double rounded = std::nearbyint(std::clamp(microsecondsPerQuarter, 1.0, double(kLargestTempo)));
    const auto value = static_cast<std::uint32_t>(rounded);
    // The three bytes are high first. For example, 500000 = 0x07A120 is written as 07 A1 20.
    const std::array<std::uint8_t, 3> data = {static_cast<std::uint8_t>(value >> 16),
                                              static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    writeMeta(index, delta, 0x51, data);
}

void MidiFileWriter::writeTimeSignature(int index, std::uint32_t delta, int numerator, int denominatorPower,
                                        int clocksPerClick, int thirtySecondsPerQuarter) {
    const std::array<std::uint8_t, 4> data = {
        static_cast<std::uint8_t>(numerator), static_cast<std::uint8_t>(denominatorPower),
        static_cast<std::uint8_t>(clocksPerClick), static_cast<std::uint8_t>(thirtySecondsPerQuarter)};
    writeMeta(index, delta, 0x58, data);
}

void MidiFileWriter::writeKeySignature(int index, std::uint32_t delta, int sharpsOrFlats, bool minor) {
    // The cast through int8_t stores a negative count in two's complement, so -3 becomes 0xFD.
    const std::array<std::uint8_t, 2> data = {static_cast<std::uint8_t>(static_cast<std::int8_t>(sharpsOrFlats)),
                                              static_cast<std::uint8_t>(minor ? 1 : 0)};
    writeMeta(index, delta, 0x59, data);
}

std::vector<std::uint8_t> MidiFileWriter::bytes() const {
    static constexpr std::array<std::uint8_t, 4> kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};
    std::vector<std::uint8_t> out;
    putChunkId(out, "MThd");
    // The header chunk's data is always 6 bytes: format, track count and division, 2 bytes each.
    putBigEndian(out, 6, 4);
    putBigEndian(out, static_cast<std::uint32_t>(format_), 2);
    putBigEndian(out, static_cast<std::uint32_t>(trackCount()), 2);
    putBigEndian(out, static_cast<std::uint32_t>(division_), 2);
    for (const std::vector<std::uint8_t>& t : tracks_) {
        putChunkId(out, "MTrk");
        // The chunk length also counts the four end-of-track bytes that are appended after the
        // track's buffer.
        putBigEndian(out, static_cast<std::uint32_t>(t.size() + kEndOfTrack.size()), 4);
        out.insert(out.end(), t.begin(), t.end());
        out.insert(out.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    }
    return out;
}

bool MidiFileWriter::save(const std::string& path, std::string& error) const {
    return replaceFile(path, bytes(), error);
}

}  // namespace veltmark
