#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace veltmark {

// The length in bytes, status included, of the message that this status byte starts; 0 for a data byte
// and for the system-exclusive bytes 0xF0 and 0xF7, whose messages have no fixed length.
int shortMessageLength(std::uint8_t status);

// A channel, system-common or real-time message of one to three bytes, held without allocation so that
// the tick can queue it.
struct ShortMessage {
    std::array<std::uint8_t, 3> bytes{};
    std::uint8_t length = 0;

    // The message that status starts, with the data bytes it takes masked to seven bits; empty (length 0)
    // when status starts no short message.
    static ShortMessage make(int status, int data1 = 0, int data2 = 0);

    std::uint8_t status() const { return bytes[0]; }
    std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
    bool empty() const { return length == 0; }
};

// One received message: a short message or a whole system-exclusive message from 0xF0 to 0xF7.
struct MidiMessage {
    std::vector<std::uint8_t> bytes;

    std::uint8_t status() const { return bytes.empty() ? 0 : bytes[0]; }
    std::uint8_t data1() const { return bytes.size() > 1 ? bytes[1] : 0; }
    std::uint8_t data2() const { return bytes.size() > 2 ? bytes[2] : 0; }
    bool operator==(const MidiMessage&) const = default;
};

}  // namespace veltmark
