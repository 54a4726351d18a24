// Timers: the clock, option-word and snapshot state that module code reads.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/DurationTables.h"
#include "engine/MidiLimits.h"
#include "engine/OptionBits.h"

namespace veltmark {

inline constexpr int kSnapshots = 128;

// Clock, option and snapshot state of the running patch, read by module code. Owned by the engine; read and
// written with the engine lock. The clock's operations are those of ClockOps.
struct Timers {
    // Snapshots of the patch: how many exist, which one is current, and their names.
    std::int16_t SnapshotCount = 0;
    std::int16_t CurrentSnapshot = 0;
    std::array<std::string, kSnapshots> SnapshotNames;

    // ---- tempo and time --------------------------------------------------------------------------
    std::int16_t Tempo = 120;      // beats per minute, as set; stored in patch files
    std::int16_t ClockTempo = 120; // the tempo the clock runs at: Tempo when last applied, kept in range
    std::int32_t TickMs = 21;      // tick length in whole milliseconds, for the modules that read it
    std::int32_t OutTime = 0;      // time stamp in ms of time-stamped MIDI output made in this tick
    std::int32_t Latency = 0;      // MIDI output latency in ms, 0..1000; 0 sends at once
    bool ClockRunning = false;     // the tick timer was started and not stopped

    // ---- dividers --------------------------------------------------------------------------------
    std::array<std::int16_t, kDurationCodes> DurationTicks = kDurationTicks;
    std::array<std::int32_t, kDurationCodes> DurationCount{};  // 0: the divider fires on this tick
    std::array<std::string, kDurationMenuSize> DurationMenuNames;
    std::array<std::int16_t, kDurationMenuSize> DurationMenuCodes{};
    std::array<std::int16_t, kDurationMenuSize - 1> DurationMenuOrder{};
    std::array<std::string, 12> NoteNames;

    // ---- notices for module code -----------------------------------------------------------------
    // Every module resets and every MIDI output resends its settings on the coming ticks.
    bool ResetPending = false;
    bool PatchLoaded = false;   // a patch was read: the next reset pulse raises "~ TLoad" too
    bool RunStarted = false;    // "~ Run" has just become non-zero: true for that one tick
    std::int32_t RunBudget = 0; // ticks left in a timed recording run; 0 means no limit

    // ---- options ---------------------------------------------------------------------------------
    std::int32_t SysFlags = kDefaultSysFlags;
    std::int16_t WholeDelay = 0;  // whole notes to wait after the clocks are zeroed before "~ Whole" counts
    std::int16_t RanSeed = 100;   // seed of the random tables and of clock resets; 0: resets do not reseed
    bool TriggersOff = false;     // "Triggers Off": the reset pulse leaves "~ TStart" and "~ TLoad" at 0

    // Intervals in milliseconds of the absolute clocks that run priority passes 4 and 5 (0: stopped).
    std::int32_t AbsClockA = 0;
    std::int32_t AbsClockB = 0;

    // The end of a tick: OutTime moves on one tick and every divider counts down, reloading at 0.
    void AdvanceClocks();
    // OutTime starts again one latency ahead, at least one tick, as when the ports are opened.
    void RestartOutTime();
    // How far OutTime runs ahead of the tick that queues, in milliseconds: the latency, at least one tick.
    std::int32_t OutTimeLead() const { return outTimeOrigin_; }
    // The gate length in ticks of a note lasting percent per cent of the length of a duration code.
    std::int32_t DurationPercent(int code, int percent) const;
    void InitDurationNames();
    void InitNoteNames();
    // The name of a note number's pitch class ("Cn" .. "Bn"), for negative numbers too.
    const std::string& NoteName(int n) const;

private:
    // OutTime follows the exact tick times, counted from its last restart, so it never drifts from the
    // time the ticks really take, as a sum of rounded tick lengths would.
    std::int32_t outTimeOrigin_ = 0;
    std::int64_t ticksSinceRestart_ = 0;
};

}  // namespace veltmark
