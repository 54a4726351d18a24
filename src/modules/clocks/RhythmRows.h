#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

inline constexpr int kRhythmRows = 7;
inline constexpr int kRhythmSteps = 32;

// The seven rows of a Rhythm: bit c of a pattern is step c's gate; a row plays its first Length steps.
struct RhythmRows {
    std::array<std::int32_t, kRhythmRows> Pattern{};
    std::array<std::uint8_t, kRhythmRows> Length{};
};

// What Copy, Paste and Undo of every Rhythm share for the life of the program (engine.state); never saved,
// and kept when the patch is cleared.
struct RhythmClipboard {
    RhythmRows Copied;
    RhythmRows Undo;  // the rows the last Paste or Undo of any Rhythm replaced
};

}  // namespace veltmark
