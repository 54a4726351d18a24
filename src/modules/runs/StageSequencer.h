#pragma once
// What the stage sequencers of the Runs and Pages groups share, and the slider sequencers after them: the
// stage an input picks, and the fill editor's values coming back.
#include <cstdint>
#include <span>

#include "engine/TypeId.h"

namespace veltmark {

class Engine;

// The stage of N that an input value picks: every byte on the bus picks one.
template <int N>
constexpr std::int16_t stageOf(std::uint8_t input) {
    return static_cast<std::int16_t>(input % N);
}

// Hands the values of instance `owner` of `type` to the fill editor it is about to open, each as it plays:
// a value above 127, which only a damaged file holds, is edited as the 127 it plays. Engine lock held.
void handToFill(Engine& engine, TypeId type, std::int16_t owner, std::span<const std::uint8_t> values);

// Takes the fill editor's values back into `values`, one per stage. When one of them differs, a save would
// now write something else, so the patch counts as changed. Returns whether one differed. Engine lock held.
bool takeFillValues(Engine& engine, std::span<std::uint8_t> values);

}  // namespace veltmark
