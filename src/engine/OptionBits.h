#pragma once
#include <cstdint>

namespace veltmark {

// Bits of the program-wide option word Timers.SysFlags that the engine reads.
namespace SysFlag {
inline constexpr std::int32_t ResetModules = 0x8;   // starting the clock resets every module
inline constexpr std::int32_t HighPriority = 0x800; // the clock raises the process priority every whole note
}  // namespace SysFlag

// Bits of the per-port option words Timers.MIDIFlags(port) that the engine reads.
namespace MIDIFlag {
inline constexpr std::int32_t ActiveSensing = 0x1;  // the tick sends 0xFE on the port
}  // namespace MIDIFlag

// The stored defaults of the option words, used until the settings are read.
inline constexpr std::int32_t kDefaultSysFlags = 0x11418;
inline constexpr std::int32_t kDefaultMIDIFlags = 0x14;

}  // namespace veltmark
