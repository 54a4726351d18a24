/*
 * Finds the length of the message that a status byte starts, using one table for channel messages
 * and one for system messages. ShortMessage::make uses that length to build a fixed-size message.
 */
#include "platform/MidiMessage.h"

namespace veltmark {
namespace {

// Lengths of the channel messages 0x80..0xE0 and of the system messages 0xF0..0xFF.
constexpr std::array<int, 7> kChannelLengths = {3, 3, 3, 3, 2, 2, 3};
constexpr std::array<int, 16> kSystemLengths = {0, 2, 3, 2, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

int shortMessageLength(std::uint8_t status) {
    // Bytes below 0x80 are data bytes and start no message.
    if (status < 0x80) return 0;
    if (status >= 0xF0) return kSystemLengths[status - 0xF0];
    // The high nibble 0x8..0xE, minus 8, is the index into the channel table. For example, 0x93
    // uses index 1.
    return kChannelLengths[(status >> 4) - 8];
}

ShortMessage ShortMessage::make(int status, int data1, int data2) {
    ShortMessage m;
    // A status outside 0..255 gives an empty message. A status whose length is 0 also gives length
    // 0, even though its bytes are filled in.
    if (status < 0 || status > 0xFF) return m;
    m.length = static_cast<std::uint8_t>(shortMessageLength(static_cast<std::uint8_t>(status)));
    m.bytes = {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1 & 0x7F),
               static_cast<std::uint8_t>(data2 & 0x7F)};
    return m;
}

}  // namespace veltmark
