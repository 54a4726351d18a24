#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// The arithmetic every module type shares, with classic BASIC semantics, so that every type rounds,
// divides and overflows the same way: Integer is 16 bits, Long 32 bits, Single float and Double double.
//
// Out of range: where BASIC stops with an overflow error, these functions saturate to the target range
// instead, so a wild input never halts a running patch. A NaN (which BASIC never produces) converts to 0.
namespace veltmark::basic {

namespace detail {
// Doubles of this magnitude or more have no fractional part, and any smaller whole value fits an int64.
inline constexpr double kWholeFrom = 4503599627370496.0;  // 2^52
}  // namespace detail

// Fix(x): x with its fraction dropped, toward zero (-2.5 gives -2).
constexpr double fixOf(double x) {
    if (!(x > -detail::kWholeFrom && x < detail::kWholeFrom)) {
        return x;  // NaN, infinities and values already whole
    }
    return static_cast<double>(static_cast<std::int64_t>(x));
}

// Int(x): the largest whole value not above x (-2.5 gives -3).
constexpr double intOf(double x) {
    const double toward = fixOf(x);
    return toward > x ? toward - 1.0 : toward;
}

// The nearest whole value; a half goes to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
// Done by hand rather than with std::nearbyint so that it does not depend on the floating-point
// rounding mode, and a zero result is never negative.
constexpr double roundHalfEven(double x) {
    const double magnitude = x < 0 ? -x : x;
    if (!(magnitude < detail::kWholeFrom)) {
        return x;
    }
    const auto whole = static_cast<std::int64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole);  // exact for a non-negative magnitude
    const bool up = fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0);
    const double rounded = static_cast<double>(up ? whole + 1 : whole);
    return x < 0 ? 0.0 - rounded : rounded;
}

namespace detail {
template <class Whole>
constexpr Whole roundIntoRange(double x) {
    constexpr Whole kLow = std::numeric_limits<Whole>::min();
    constexpr Whole kHigh = std::numeric_limits<Whole>::max();
    const double rounded = roundHalfEven(x);
    if (rounded != rounded) {
        return 0;
    }
    if (rounded <= static_cast<double>(kLow)) {
        return kLow;
    }
    if (rounded >= static_cast<double>(kHigh)) {
        return kHigh;
    }
    return static_cast<Whole>(rounded);
}
}  // namespace detail

// CInt: rounds half to even into an Integer, saturating to -32768..32767 (32767.5 gives 32767).
constexpr std::int16_t toInteger(double x) { return detail::roundIntoRange<std::int16_t>(x); }

// CLng: rounds half to even into a Long, saturating to the 32-bit range.
constexpr std::int32_t toLong(double x) { return detail::roundIntoRange<std::int32_t>(x); }

// CSng: x rounded to the nearest Single, saturating to the finite float range. To reproduce a computation
// done in Single, convert its operands with this and compute in float: every float operation rounds once
// to float, and the build's -ffp-contract=off forbids fused multiply-add, so results are the same on
// every machine.
constexpr float toSingle(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) {
        return std::numeric_limits<float>::max();
    }
    if (x < -kMax) {
        return std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(x);
}

// The low 16 bits as a signed Integer, for sums that overflow silently (32768 gives -32768).
constexpr std::int16_t wrap16(std::int32_t x) { return static_cast<std::int16_t>(x); }

// x And 127: the low 7 bits, so negative values wrap too (-1 gives 127).
constexpr std::int16_t maskTo7Bits(std::int32_t x) { return static_cast<std::int16_t>(x & 127); }

// x limited to 0..127.
constexpr std::int16_t clampTo7Bits(std::int32_t x) { return static_cast<std::int16_t>(std::clamp(x, 0, 127)); }

// A floating value as a byte-sized bus value: CInt, then limited to 0..127 (63.5 gives 64, -3 gives 0).
constexpr std::int16_t toBusByte(double x) { return clampTo7Bits(toInteger(x)); }

// a \ b: both operands rounded half to even into Longs, then the quotient truncated toward zero
// (-7 \ 2 gives -3, 7.5 \ 2 gives 4). A divisor that rounds to 0 gives 0, where BASIC stops with
// an error; callers whose rules say otherwise test the divisor first. -2147483648 \ -1 saturates.
std::int32_t intDivide(double dividend, double divisor);

// a / b as an exact quotient of whole numbers, rounded to the nearest with halves to the even neighbour
// (1 / 2 gives 0, 3 / 2 gives 2, -5 / 2 gives -2). Integer arithmetic throughout, so the result never
// depends on a floating-point mode. A divisor of 0 gives 0, as above; -2147483648 / -1 saturates.
constexpr std::int32_t divideHalfEven(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) {
        return 0;
    }
    std::int64_t n = dividend;
    std::int64_t d = divisor;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t magnitude = n < 0 ? -n : n;
    std::int64_t q = magnitude / d;
    const std::int64_t twiceRest = 2 * (magnitude % d);
    if (twiceRest > d || (twiceRest == d && q % 2 != 0)) {
        ++q;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(n < 0 ? -q : q, std::numeric_limits<std::int32_t>::max()));
}

// a Mod b: both operands rounded half to even into Longs; the remainder takes the dividend's sign
// (-7 Mod 3 gives -1, 7 Mod -3 gives 1, 5.5 Mod 2 gives 0). A divisor that rounds to 0 gives 0, as above.
std::int32_t mod(double dividend, double divisor);

}  // namespace veltmark::basic
