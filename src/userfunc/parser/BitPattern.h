// The 32-bit pattern of a value, which the bitwise operators and the bit functions of the user functions
// work on: whole values round half to even, values above the Long range keep their top bit.
#pragma once
#include <cstdint>

#include "engine/BasicMath.h"

namespace veltmark::userfunc {

constexpr std::uint32_t bitPattern32(double x) {
    if (!(x >= -2147483648.0)) {
        return 0;  // below the range, and NaN
    }
    if (x <= 2147483647.0) {
        return static_cast<std::uint32_t>(basic::toLong(x));
    }
    // Above the range: half the value, shifted back, so that 2147483647.5 keeps all low bits set and
    // 2147483648 and more give bit 31 alone.
    const double half = (x < 2147483648.0 ? x : 2147483648.0) / 2.0;
    const double whole = basic::intOf(half);
    return (static_cast<std::uint32_t>(whole) << 1) | (half != whole ? 1u : 0u);
}

// The pattern read back as a signed 32-bit value.
constexpr double patternValue(std::uint32_t bits) { return static_cast<double>(static_cast<std::int32_t>(bits)); }

}  // namespace veltmark::userfunc
