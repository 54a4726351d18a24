#pragma once
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"

namespace veltmark {

// What each MIDI File instance publishes on every update for the slaves that follow it, by instance index.
// Nothing clears it: a master switched off or deleted leaves its last values, and an index that never had
// a master reads position 0, playing.
struct MidiFileSync {
    std::array<float, kMaxInstances> SyncPosition{};         // play time before this update's step
    std::array<std::uint8_t, kMaxInstances> SyncReset{};     // the effective Reset value, 0..127
    std::array<std::uint8_t, kMaxInstances> SyncWrapped{};   // 1 from a wrap until the next entry is out
};

}  // namespace veltmark
