#pragma once
#include <bit>
#include <cstdint>

namespace veltmark {

// A uniform random generator of floats in [0, 1) with the two ways of seeding its callers rely on: a
// restart from a negative argument, and a new state made from any number. The state steps as splitmix64,
// whose output mixing makes good values from any seed.
class UniformRandom {
public:
    // The next value.
    float draw() { return last_ = toUnit(next()); }
    // A negative argument first restarts from a state made from it alone; 0 gives the last value again;
    // a positive argument draws the next value.
    float draw(float argument) {
        if (argument == 0) return last_;
        if (argument < 0) state_ = mix(std::bit_cast<std::uint32_t>(argument));
        return draw();
    }
    // A new state made from the number alone.
    void randomize(double number) { state_ = mix(std::bit_cast<std::uint64_t>(number)); }

private:
    static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t next() { return mix(state_ += kGolden); }
    // The top 24 bits: every float of the form k / 2^24, never 1.
    static float toUnit(std::uint64_t bits) { return static_cast<float>(bits >> 40) * 0x1.0p-24f; }

    std::uint64_t state_ = kGolden;
    float last_ = 0;
};

}  // namespace veltmark
