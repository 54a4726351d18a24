#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/MidiLimits.h"

namespace veltmark {

// A MIDI port and channel in one number: port * 16 + channel, 0..63. Ports 0..3 are shown as "A".."D",
// channels 0..15 as "1".."16".

// A slot from a file, a setting or a caller, forced into 0..63 before it indexes anything.
constexpr std::int16_t clampChannelSlot(int slot) { return static_cast<std::int16_t>(std::clamp(slot, 0, kChannelSlots - 1)); }
constexpr int channelOf(int slot) { return clampChannelSlot(slot) & 15; }
constexpr int portOf(int slot) { return clampChannelSlot(slot) / 16; }
constexpr std::int16_t channelSlot(int port, int channel) {
    return clampChannelSlot(std::clamp(port, 0, 3) * 16 + std::clamp(channel, 0, 15));
}

// The caption of a channel button: channel number and port letter, "1 A" for slot 0, "16 D" for 63.
inline std::string channelCaption(int slot) {
    return std::to_string(channelOf(slot) + 1) + ' ' + static_cast<char>('A' + portOf(slot));
}

}  // namespace veltmark
