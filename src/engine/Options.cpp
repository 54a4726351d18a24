/*
 * Carries out the Options window's controls on the engine: start-up loading of the stored options
 * and handing them back for saving, single bits of the option words, the lock boxes, number text
 * boxes and erasing snapshots. Most functions write engine.timers or engine.settings.locks and
 * then refresh the copies kept in engine.xtras (GridSnapOn, LockModules), so those copies follow
 * every change made here. Form_Load takes every stored value before it lists the MIDI devices and
 * starts the clock.
 */
#include "engine/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/BasicMath.h"
#include "engine/ChannelSlot.h"
#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "platform/LibraryRandom.h"

namespace veltmark::Options {
namespace {

// Triggers on any control change and on either data entry byte exclude one another: a data entry byte is
// a control change too, so two of them would run the module pass for the same message.
constexpr std::int32_t kExclusiveTriggers = SysFlag::TrigCtrl | SysFlag::TrigNrpnLsb | SysFlag::TrigNrpnMsb;

// Sets or clears one bit; for example, word 0x11418 with bit 0x8 off gives 0x11410.
std::int32_t withBit(std::int32_t word, std::int32_t bit, bool on) { return on ? word | bit : word & ~bit; }

// A template so that it serves both the mutable locks of SetLock and the const ones of Locked.
// LockPageHide breaks out of the switch to the shared return.
template <class Locks>
auto& lockValue(Locks& locks, LockBox box) {
    switch (box) {
        case LockBox::PageHide: return locks.PageHide;
        case LockBox::LockModules: return locks.LockModules;
        case LockBox::LockPageHide: break;
    }
    return locks.LockPageHide;
}

// Same mapping as lockValue, but to the flags that say whether a box may be changed.
template <class Locks>
auto& lockEnabled(Locks& locks, LockBox box) {
    switch (box) {
        case LockBox::PageHide: return locks.PageHideEnabled;
        case LockBox::LockModules: return locks.LockModulesEnabled;
        case LockBox::LockPageHide: break;
    }
    return locks.LockPageHideEnabled;
}

// "Lock Page Hide" holds on whichever of the other two locks is on at this moment.
void holdLocks(PageLocks& locks) {
    // A lock that is on becomes unchangeable and one that is off stays free; LockPageHideEnabled
    // itself is left as it is.
    locks.PageHideEnabled = !locks.PageHide;
    locks.LockModulesEnabled = !locks.LockModules;
}

}  // namespace

void Form_Load(Engine& engine, const StoredOptions& stored, const SettingsStore* savedPorts) {
    Timers& t = engine.timers;
    // The program folder is never written, so a recording goes to the user's folder.
    const std::string take = (engine.folders.user / "temp.mid").string();
    engine.midiRecorder.RecordFileName = take;
    engine.midiRecorder.LastMidiFile = take;
    engine.modLists.ResetModuleTable();

    // The loop tests the stored word, not the current one. Stored TrigCtrl|TrigNrpnMsb: the Ctrl
    // box clears Msb, then the later Msb box sets Msb and clears Ctrl, leaving Msb alone.
    t.SysFlags = stored.SysFlags;
    // Of exclusive trigger bits stored together, the last box in the window's order wins.
    for (const OptionBox& box : kSysFlagBoxes)
        if ((box.bit & kExclusiveTriggers) && (stored.SysFlags & box.bit)) SetSysFlag(engine, box.bit, true);
    engine.xtras.GridSnapOn = t.SysFlags & SysFlag::AutoAlign;
    engine.midiOut.MIDIFlags = stored.MIDIFlags;
    engine.midiIn.RunPrgChg = stored.RunPrgChg;
    engine.midiIn.RunPrgChgChan = clampChannelSlot(stored.RunPrgChgChan);
    t.WholeDelay = stored.WholeDelay;
    t.RanSeed = stored.RanSeed;
    // A stored latency outside 0..kMaxLatencyMs is brought into range, as SetLatencyText does.
    t.Latency = std::clamp(stored.Latency, 0, kMaxLatencyMs);

    engine.midiOut.ListMidiOutDevices(savedPorts);
    engine.midiIn.ListMidiInDevices(savedPorts);
    engine.clock.Initialize_Timers();
    engine.midiRecorder.ResetTrackStack();
    // Seed 0 means a different random sequence on every run.
    if (t.RanSeed == 0) SeedRandomFromClock(engine.utilityRandom);
}

// Gives back the fields Form_Load takes; derived copies such as GridSnapOn are not stored.
StoredOptions Stored(const Engine& engine) {
    const Timers& t = engine.timers;
    StoredOptions s;
    s.SysFlags = t.SysFlags;
    s.MIDIFlags = engine.midiOut.MIDIFlags;
    s.RunPrgChg = engine.midiIn.RunPrgChg;
    s.RunPrgChgChan = engine.midiIn.RunPrgChgChan;
    s.WholeDelay = t.WholeDelay;
    s.RanSeed = t.RanSeed;
    s.Latency = t.Latency;
    return s;
}

// Turning an exclusive trigger on clears the other two: with TrigCtrl set, TrigNrpnLsb on clears
// 0x480000 and keeps only 0x200000. Turning a bit off clears just that bit.
void SetSysFlag(Engine& engine, std::int32_t bit, bool on) {
    std::int32_t& word = engine.timers.SysFlags;
    word = withBit(word, bit, on);
    if (on && (bit & kExclusiveTriggers)) word &= ~(kExclusiveTriggers & ~bit);
    engine.xtras.GridSnapOn = word & SysFlag::AutoAlign;
    if (bit == SysFlag::ExpandedTempo) ApplyTempoLimit(engine);
}

void SetMIDIFlag(Engine& engine, int port, std::int32_t bit, bool on) {
    // A port outside 0..kMidiPorts-1 is ignored.
    if (port < 0 || port >= kMidiPorts) return;
    std::int32_t& word = engine.midiOut.MIDIFlags[port];
    word = withBit(word, bit, on);
}

std::int16_t ApplyTempoLimit(Engine& engine) {
    ClockOps& clock = engine.clock;
    // SetTempo runs only when the current tempo is above the limit.
    if (engine.timers.Tempo > clock.tempoLimit()) clock.SetTempo(engine.timers.Tempo);
    return clock.tempoLimit();
}

void SetLock(Engine& engine, LockBox box, bool on) {
    PageLocks& locks = engine.settings.locks;
    // A disabled box keeps its value; with "Lock Page Hide" on, a held lock cannot be cleared.
    if (!lockEnabled(locks, box)) return;
    lockValue(locks, box) = on;
    engine.xtras.LockModules = locks.LockModules;
    // Only "Lock Page Hide" changes which boxes may be changed; turning it off frees both other
    // locks.
    if (box != LockBox::LockPageHide) return;
    if (on) {
        holdLocks(locks);
    } else {
        locks.PageHideEnabled = true;
        locks.LockModulesEnabled = true;
    }
}

bool Locked(const Engine& engine, LockBox box) { return lockValue(engine.settings.locks, box); }

bool LockEnabled(const Engine& engine, LockBox box) { return lockEnabled(engine.settings.locks, box); }

void ApplyPatchLocks(Engine& engine) {
    PageLocks& locks = engine.settings.locks;
    engine.xtras.LockModules = locks.LockModules;
    // The hold applies only when the file has "Lock Page Hide" on and its own box disabled.
    if (locks.LockPageHide && !locks.LockPageHideEnabled) {
        holdLocks(locks);
    } else {
        // The patch's author (or anyone, for a patch without the lock) may change every lock.
        locks.LockPageHideEnabled = true;
        locks.PageHideEnabled = true;
        locks.LockModulesEnabled = true;
    }
}

void ClearPageLocks(Engine& engine) {
    engine.settings.locks = PageLocks{};
    engine.xtras.LockModules = false;
}

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts no leading '+', so one is dropped; "+-5" keeps it and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Rejects empty text, trailing characters such as "12abc", and inf or nan, which from_chars
    // would accept. " +2.5e1 " reads as 25.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void SetRanSeedText(Engine& engine, std::string_view text) {
    // Text that is not a number leaves the seed unchanged.
    if (const auto n = ReadNumber(text)) engine.timers.RanSeed = basic::toInteger(*n);
}

void SetWholeDelayText(Engine& engine, std::string_view text) {
    if (const auto n = ReadNumber(text)) engine.timers.WholeDelay = basic::toInteger(*n);
}

void SetLatencyText(Engine& engine, std::string_view text) {
    const auto n = ReadNumber(text);
    if (!n) return;
    Timers& t = engine.timers;
    const std::int32_t latency = std::clamp(basic::toLong(*n), 0, kMaxLatencyMs);
    // An unchanged latency neither restarts the output nor asks for a module reset.
    if (latency == t.Latency) return;
    t.Latency = latency;
    engine.midiOut.MidiOutRestart = true;
    if (t.SysFlags & SysFlag::ResetModules) t.ResetPending = true;
}

bool SetAbsClockText(Engine& engine, int index, std::string_view text) {
    const auto n = ReadNumber(text);
    if (!n) return false;
    engine.clock.SetAbsClock(index, basic::toLong(*n));
    return true;
}

void EraseSnapshots(Engine& engine) {
    Timers& t = engine.timers;
    t.SnapshotCount = 0;
    t.CurrentSnapshot = 0;
    // Snapshot state is emptied before doPatchAuto, so the live panels are stored into snapshot 0
    // of the emptied list.
    t.SnapshotNames.fill({});
    engine.settings.playList.ClearPlayList();
    Snapshots::doPatchAuto(engine);
    engine.utilities.SetModified(true);
}

}  // namespace veltmark::Options
