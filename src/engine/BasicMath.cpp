/*
 * The two BASIC integer operators, integer division and Mod, that need more than a header
 * expression: each first rounds both operands half to even into Longs.
 */
#include "engine/BasicMath.h"

namespace veltmark::basic {

// Both work in 64 bits, where -2147483648 \ -1 and -2147483648 Mod -1 are defined.

std::int32_t intDivide(double dividend, double divisor) {
    const std::int64_t a = toLong(dividend);
    const std::int64_t b = toLong(divisor);
    if (b == 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(a / b, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t mod(double dividend, double divisor) {
    const std::int64_t a = toLong(dividend);
    const std::int64_t b = toLong(divisor);
    if (b == 0) {
        return 0;
    }
    return static_cast<std::int32_t>(a % b);
}

}  // namespace veltmark::basic
