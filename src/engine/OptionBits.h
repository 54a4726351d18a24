#pragma once
#include <cstdint>

namespace veltmark {

// Bits of the program-wide option word Timers.SysFlags. Bits without a name here have no box in the
// Options window and keep the value that was read.
namespace SysFlag {
inline constexpr std::int32_t ExpandedTempo = 0x4;  // the tempo may go up to 1000
inline constexpr std::int32_t ResetModules = 0x8;   // starting the clock resets every module
inline constexpr std::int32_t PlayResets = 0x10;    // Run/Stop restarts the clocks from zero
inline constexpr std::int32_t BankMSB = 0x20;       // Chan Out sends a bank as control 0 alone
inline constexpr std::int32_t NoFontMsg = 0x200;    // no large-font warning at start-up
inline constexpr std::int32_t NoLastMod = 0x400;    // read by nothing
inline constexpr std::int32_t HighPriority = 0x800; // the clock raises the process priority every whole note
inline constexpr std::int32_t AutoAlign = 0x1000;   // dropped panels snap to the grid
inline constexpr std::int32_t KeybdPages = 0x2000;  // F1 .. F12 change pages
inline constexpr std::int32_t PolyFCP1 = 0x4000;    // floating sliders 1..8 send poly key pressure
inline constexpr std::int32_t PolyFCP2 = 0x8000;    // floating sliders 9..16 send poly key pressure
// The MIDI-input trigger kinds: bit 16 + k of the word is bit k of the trigger mask.
inline constexpr std::int32_t TrigNoteOn = 0x10000;
inline constexpr std::int32_t TrigNoteOff = 0x20000;
inline constexpr std::int32_t TrigPitchBend = 0x40000;
inline constexpr std::int32_t TrigCtrl = 0x80000;
inline constexpr std::int32_t TrigPoly = 0x100000;
inline constexpr std::int32_t TrigNrpnLsb = 0x200000;
inline constexpr std::int32_t TrigNrpnMsb = 0x400000;
}  // namespace SysFlag

// Bits of the per-port option words Timers.MIDIFlags(port).
namespace MIDIFlag {
inline constexpr std::int32_t ActiveSensing = 0x1;  // the tick sends 0xFE on the port
inline constexpr std::int32_t AllNotesOff = 0x4;    // all-notes-off sends control 123 on every channel
inline constexpr std::int32_t AllKeysOff = 0x8;     // all-notes-off sends a note-off for every note
inline constexpr std::int32_t ResetControls = 0x10; // all-notes-off resets the controllers
}  // namespace MIDIFlag

// The stored defaults of the option words, used until the settings are read.
inline constexpr std::int32_t kDefaultSysFlags = 0x11418;
inline constexpr std::int32_t kDefaultMIDIFlags = 0x14;

}  // namespace veltmark
