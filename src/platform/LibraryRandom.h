#pragma once
#include <cstdint>

#include "platform/UniformRandom.h"

namespace veltmark {

// The range draw and its seeding. The generator is the caller's: the engine keeps the one that clock
// resets reseed, so that a seeded patch replays its random choices after every reset.

// A value r in [0, 1) as an integer of low..high, both included, each equally likely. The product is
// formed in double, so that r just below 1 never gives high + 1. Bounds in the wrong order are exchanged.
int RandomInRange(float r, int low, int high);
int RandomInRange(UniformRandom& generator, int low, int high);

// After the same seed the same sequence of draws follows.
void SeedRandom(UniformRandom& generator, std::int16_t seed);
// A seed from the system clock: a sequence that differs from run to run.
void SeedRandomFromClock(UniformRandom& generator);

}  // namespace veltmark
