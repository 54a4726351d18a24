#pragma once
#include <cstdint>

namespace veltmark {

// Bits of the program-wide option word Timers.SysFlags that the engine reads.
namespace SysFlag {
inline constexpr std::int32_t ExpandedTempo = 0x4;     // the tempo may go up to 1000 instead of 254
inline constexpr std::int32_t ResetModules = 0x8;      // starting the clock resets every module
inline constexpr std::int32_t PlayResets = 0x10;       // Run restarts the clocks from zero
inline constexpr std::int32_t FontWarningOff = 0x200;  // no large-font warning at start
inline constexpr std::int32_t HighPriority = 0x800;    // the clock raises the process priority every whole note
inline constexpr std::int32_t AutoAlign = 0x1000;      // moved panels snap to the grid
inline constexpr std::int32_t FnKeyPages = 0x2000;     // F1..F12 choose pages
}  // namespace SysFlag

// Bits of the per-port option words Timers.MIDIFlags(port) that the engine reads.
namespace MIDIFlag {
inline constexpr std::int32_t ActiveSensing = 0x1;  // the tick sends 0xFE on the port
}  // namespace MIDIFlag

// The stored defaults of the option words, used until the settings are read.
inline constexpr std::int32_t kDefaultSysFlags = 0x11418;
inline constexpr std::int32_t kDefaultMIDIFlags = 0x14;

}  // namespace veltmark
