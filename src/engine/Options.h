#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/MidiLimits.h"
#include "engine/OptionBits.h"

namespace veltmark {

class Engine;
class SettingsStore;

// Where a box of the Options window sits.
enum class OptionGroup { Clock, Program, Triggers };

// A check box of the Options window that sets one bit of Timers.SysFlags.
struct OptionBox {
    std::string_view name;  // the box's name, which the window gives its widget
    std::string_view caption;
    std::string_view tip;
    std::int32_t bit;
    OptionGroup group;
};

// In the window's order. Of the exclusive trigger boxes a later one wins when a stored word has several.
inline constexpr std::array<OptionBox, 18> kSysFlagBoxes{{
    {"chkXpTempo", "Expanded Tempo", "Check to enable Tempos > 254", SysFlag::ExpandedTempo, OptionGroup::Clock},
    {"chkResetModules", "Reset Modules", "Check to resend MIDI control settings after ANO button released",
     SysFlag::ResetModules, OptionGroup::Clock},
    {"chkPlayResets", "Play Resets Clock",
     "When checked, Play button resyncronizes clocks; if Reset Modules checked, also resends MIDI Ctrl messages",
     SysFlag::PlayResets, OptionGroup::Clock},
    {"chkHighPriority", "High Priority", "Check for high (real time) priority even when minimized",
     SysFlag::HighPriority, OptionGroup::Clock},
    {"chkAutoAlign", "Auto Align", "Check to snap modules into alignment", SysFlag::AutoAlign, OptionGroup::Program},
    {"chkFnKeyPages", "Keybd Pages", "Check to change pages with keybd function keys", SysFlag::KeybdPages,
     OptionGroup::Program},
    {"chkBankMSB", "SB Banks", "Check to send SB type CC#0 Bank Changes", SysFlag::BankMSB, OptionGroup::Program},
    {"chkNoFontMsg", "Font Warning Off", "Check to disable warning about no small fonts", SysFlag::NoFontMsg,
     OptionGroup::Program},
    {"chkPoly(0)", "Poly for FCP 1-8", "Check to sent MIDI Poly instead of Ctrl on FCP sliders 1-8",
     SysFlag::PolyFCP1, OptionGroup::Program},
    {"chkPoly(1)", "Poly for FCP 9-16", "Check to sent MIDI Poly instead of Ctrl on FCP sliders 9-16",
     SysFlag::PolyFCP2, OptionGroup::Program},
    {"chkNoLastMod", "Not Used", "Check to disable right click creation of last module", SysFlag::NoLastMod,
     OptionGroup::Program},
    {"chkMINoteOn", "Note On Trigs", "Check to run priority M on Note On Input", SysFlag::TrigNoteOn,
     OptionGroup::Triggers},
    {"chkMINoteOff", "Note Off Trigs", "Check to run priority M on Note Off Input", SysFlag::TrigNoteOff,
     OptionGroup::Triggers},
    {"chkMINPBend", "Pitch Bend Trigs", "Check to run priority M on MIDI Pitch Bend Input", SysFlag::TrigPitchBend,
     OptionGroup::Triggers},
    {"chkMINPoly", "Poly AT Trigs", "Check to run priority M on MIDI Poly Aftertouch input", SysFlag::TrigPoly,
     OptionGroup::Triggers},
    {"chkMINCtrl", "MIDI Ctrl Trigs", "Check to run priority M on MIDI Control Input", SysFlag::TrigCtrl,
     OptionGroup::Triggers},
    {"chkNrpnLsb", "NRPN LSB Trigs", "Check to run priority M on MIDI NRPN LSB Input", SysFlag::TrigNrpnLsb,
     OptionGroup::Triggers},
    {"chkNrpnMsb", "NRPN MSB Trigs", "Check to run priority M on MIDI NRPN MSB Input", SysFlag::TrigNrpnMsb,
     OptionGroup::Triggers},
}};

// A check box on a port's tab that sets one bit of that port's Timers.MIDIFlags word.
struct PortOptionBox {
    std::string_view name;
    std::string_view caption;
    std::int32_t bit;
};

inline constexpr std::array<PortOptionBox, 4> kMIDIFlagBoxes{{
    {"chActiveSensing", "Active Sensing", MIDIFlag::ActiveSensing},
    {"chAllNotesOff", "All Notes Off", MIDIFlag::AllNotesOff},
    {"chAllKeysOff", "All Keys Off", MIDIFlag::AllKeysOff},
    {"chResetControls", "Reset Controls", MIDIFlag::ResetControls},
}};

// The lock boxes, which module files carry.
enum class LockBox { PageHide, LockModules, LockPageHide };

struct LockBoxCaption {
    LockBox box;
    std::string_view name;
    std::string_view caption;
    std::string_view tip;
};

inline constexpr std::array<LockBoxCaption, 3> kLockBoxes{{
    {LockBox::LockModules, "chkLockModules", "Lock Modules", "Check to lock modules from moving & changing inputs"},
    {LockBox::PageHide, "chkPageHide", "Lock Page Change", "Check to disable NESW & Kbd page changes"},
    {LockBox::LockPageHide, "chkLockPageHide", "Lock Page Hide", "Checked = only original author can unlock pages"},
}};

inline constexpr std::int32_t kMaxLatencyMs = 1000;

// The options the program keeps in its settings between runs, with the defaults of a first start.
struct StoredOptions {
    std::int32_t SysFlags = kDefaultSysFlags;
    std::array<std::int32_t, kMidiPorts> MIDIFlags{kDefaultMIDIFlags, kDefaultMIDIFlags, kDefaultMIDIFlags,
                                                   kDefaultMIDIFlags};
    bool RunPrgChg = false;
    std::int16_t RunPrgChgChan = 0;
    std::int16_t WholeDelay = 0;
    std::int16_t RanSeed = 100;
    std::int32_t Latency = 0;
};

// What the Options window's controls do to the engine. The window shows the engine's state and calls
// these on the user's clicks; every function expects the caller to hold the engine lock.
namespace Options {

// Start-up: takes the stored options, fills the MIDI device lists (with the ports saved in `savedPorts`, or
// "None Selected" everywhere when there are none) and starts the clock.
void Form_Load(Engine& engine, const StoredOptions& stored, const SettingsStore* savedPorts);
// The options as the settings keep them.
StoredOptions Stored(const Engine& engine);

// A box of kSysFlagBoxes ticked or unticked: its bit, the values that follow it, and the exclusion of the
// three control-change trigger boxes.
void SetSysFlag(Engine& engine, std::int32_t bit, bool on);
void SetMIDIFlag(Engine& engine, int port, std::int32_t bit, bool on);

// The highest tempo "Expanded Tempo" allows; a tempo above it comes down to it at once (ClockOps::SetTempo).
std::int16_t ApplyTempoLimit(Engine& engine);

// A lock box ticked or unticked; a box that "Lock Page Hide" holds refuses.
void SetLock(Engine& engine, LockBox box, bool on);
bool Locked(const Engine& engine, LockBox box);
bool LockEnabled(const Engine& engine, LockBox box);
// After a module file set the lock boxes: "Lock Modules" takes effect, and a patch locked by another
// author keeps its locks.
void ApplyPatchLocks(Engine& engine);
// A new patch: every lock off.
void ClearPageLocks(Engine& engine);

// The number a text box reads as: blanks around it, a sign, a fraction and an exponent are allowed.
std::optional<double> ReadNumber(std::string_view text);
// Typed into the seed or whole-note delay box: a number is taken, rounded half to even; other text is not.
void SetRanSeedText(Engine& engine, std::string_view text);
void SetWholeDelayText(Engine& engine, std::string_view text);
// The latency box left: a number is taken, limited to 0..1000 ms; a change reopens the ports.
void SetLatencyText(Engine& engine, std::string_view text);
// An absolute clock's box left: false when the text is not a number, which leaves the clock alone.
bool SetAbsClockText(Engine& engine, int index, std::string_view text);

// "Erase Snaps": one snapshot is left, snapshot 0 holding the live settings, and the play list is empty.
void EraseSnapshots(Engine& engine);

}  // namespace Options
}  // namespace veltmark
