#pragma once

namespace veltmark {

inline constexpr int kMidiPorts = 4;      // four output and four input ports
inline constexpr int kChannelSlots = 64;  // port * 16 + channel

}  // namespace veltmark
