/*
 * Maps draws of the caller's generator onto whole-number ranges, and seeds that generator from a
 * given value or from the steady clock's tick count.
 */
#include "platform/LibraryRandom.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace veltmark {

int RandomInRange(float r, int low, int high) {
    if (low > high) std::swap(low, high);
    const double span = static_cast<double>(high) - low + 1;
    // With r = 0.999 and range 1..6, span 6 gives 5.994, which floors to 5, so the result is 6.
    return low + static_cast<int>(std::floor(span * static_cast<double>(r)));
}

int RandomInRange(UniformRandom& generator, int low, int high) { return RandomInRange(generator.draw(), low, high); }

void SeedRandom(UniformRandom& generator, std::int16_t seed) { generator.randomize(seed); }

void SeedRandomFromClock(UniformRandom& generator) {
    generator.randomize(static_cast<double>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace veltmark
