#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace veltmark {

inline constexpr int kSnapshots = 128;

// Clock and snapshot state of the running patch. Owned by the engine; read and written with the engine lock.
struct Timers {
    // Snapshots of the patch: how many exist, which one is current, and their names.
    std::int16_t SnapshotCount = 0;
    std::int16_t CurrentSnapshot = 0;
    std::array<std::string, kSnapshots> SnapshotNames;

    // Every module resets and every MIDI output resends its settings on the coming ticks.
    bool ResetPending = false;

    // Intervals in milliseconds of the absolute clocks that run priority passes 4 and 5 (0: stopped).
    std::int32_t AbsClockA = 0;
    std::int32_t AbsClockB = 0;
};

}  // namespace veltmark
