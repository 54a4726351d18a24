/*
 * Checks the engine's numeric helpers one table at a time: each test lists inputs with expected
 * results, loops over them and tags any failure with the input. Rounding goes half to even
 * throughout. Conversions to 16- and 32-bit integers saturate at their ends and turn NaN into 0.
 * Integer division and Mod round both operands first and give 0 when the divisor rounds to 0. The
 * byte helpers either mask or clamp to 0 through 127.
 */
#include "engine/BasicMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace veltmark::basic {
namespace {

// Quiet NaN, for checking that converting a not-a-number gives 0 rather than either bound.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ties go to the even neighbour in either sign (2.5 to 2, 3.5 to 4, -3.5 to -4).
// 0.49999999999999994, the largest double below 0.5, must stay 0, where adding 0.5 and flooring
// would give 1. 4503599627370495.5 is 2^52 - 0.5, a tie whose even neighbour is 2^52 =
// 4503599627370496.
TEST(BasicMath, RoundsHalvesToTheEvenNeighbourAndEverythingElseToTheNearest) {
    const struct {
        double x;
        double expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},   {-0.5, 0},  {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496.0}, {1e300, 1e300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.x), c.expected) << "x = " << c.x;
    }
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4))) << "a zero result is never negative";
}

// intOf floors and fixOf truncates, so the two differ only on negative non-integers: -2.7 gives -3
// and -2, and -0.5 gives -1 and 0.
TEST(BasicMath, IntRoundsDownAndFixTowardZero) {
    const struct {
        double x;
        double intOf;
        double fixOf;
    } cases[] = {
        {2.7, 2, 2}, {-2.7, -3, -2}, {-2, -2, -2}, {0.5, 0, 0}, {-0.5, -1, 0}, {-1e300, -1e300, -1e300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intOf(c.x), c.intOf) << "x = " << c.x;
        EXPECT_EQ(fixOf(c.x), c.fixOf) << "x = " << c.x;
    }
}

// Rounding happens before saturation. 32767.5 rounds to the even 32768, which toInteger pins to
// 32767 while toLong keeps it. -2147483648.5 rounds to the even -2147483648, exactly the int32
// minimum. 2147483647.5 rounds to 2147483648 and saturates to 2147483647.
TEST(BasicMath, IntegerAndLongConversionsRoundHalfEvenAndSaturateOutOfRange) {
    const struct {
        double x;
        std::int16_t integer;
        std::int32_t wide;
    } cases[] = {
        {2.5, 2, 2},
        {-3.5, -4, -4},
        {32767.4, 32767, 32767},
        {32767.5, 32767, 32768},
        {-32768.5, -32768, -32768},
        {-32769, -32768, -32769},
        {2147483647.5, 32767, 2147483647},
        {-2147483648.5, -32768, -2147483647 - 1},
        {-1e12, -32768, -2147483647 - 1},
        {kNaN, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toInteger(c.x), c.integer) << "x = " << c.x;
        EXPECT_EQ(toLong(c.x), c.wide) << "x = " << c.x;
    }
}

TEST(BasicMath, IntegerDivisionRoundsOperandsThenTruncatesTheQuotient) {
    const struct {
        double dividend;
        double divisor;
        std::int32_t expected;
    } cases[] = {
        {7, 2, 3},     {-7, 2, -3},  {7, -2, -3}, {-7, -2, 3},  {7.5, 2, 4},  {6.5, 2, 3},
        {7, 2.5, 3},   {1, 0, 0},    {5, 0.4, 0}, {5, -0.5, 0}, {-2147483648.0, -1, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intDivide(c.dividend, c.divisor), c.expected) << c.dividend << " \\ " << c.divisor;
    }
}

// Operands round first, so 5.5 Mod 2 is 6 Mod 2 = 0 and 4.5 Mod 2 is 4 Mod 2 = 0. The remainder
// takes the dividend's sign: -7 Mod 3 = -1 and 7 Mod -3 = 1. A divisor rounding to 0 gives 0, and
// the int32 minimum Mod -1 gives 0.
TEST(BasicMath, ModRoundsOperandsAndKeepsTheSignOfTheDividend) {
    const struct {
        double dividend;
        double divisor;
        std::int32_t expected;
    } cases[] = {
        {7, 3, 1},  {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {5.5, 2, 0},  {4.5, 2, 0},
        {7, 2.5, 1}, {5, 0, 0},  {5, 0.5, 0}, {-2147483648.0, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mod(c.dividend, c.divisor), c.expected) << c.dividend << " Mod " << c.divisor;
    }
}

// The exact int32 quotient is rounded half to even. 150/100 = 1.5 gives 2, 250/100 = 2.5 also
// gives 2, and 2147483647/2 = 1073741823.5 gives 1073741824. 16129/126 = 128.008 gives 128.
// Negative ties go to even too (-7/2 = -3.5 gives -4). A zero divisor gives 0, and the int32
// minimum over -1 saturates.
TEST(BasicMath, ExactQuotientsRoundToTheNearestWithHalvesToEven) {
    const struct {
        std::int32_t dividend;
        std::int32_t divisor;
        std::int32_t expected;
    } cases[] = {
        {1, 2, 0},     {3, 2, 2},      {5, 2, 2},     {7, 2, 4},   {150, 100, 2}, {250, 100, 2},
        {251, 100, 3}, {16129, 126, 128}, {16129, 127, 127}, {10, 3, 3}, {11, 3, 4},  {-5, 2, -2},
        {-7, 2, -4},   {5, -2, -2},    {-3, -2, 2},   {0, 7, 0},   {9, 0, 0},
        {-2147483647 - 1, -1, 2147483647}, {2147483647, 2, 1073741824},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(divideHalfEven(c.dividend, c.divisor), c.expected) << c.dividend << " / " << c.divisor;
    }
}

// wrap16 keeps the low 16 bits as two's complement: 70000 = 65536 + 4464 gives 4464, 32768 gives
// -32768 and -32769 gives 32767.
TEST(BasicMath, Wrap16KeepsTheLow16BitsAsASignedInteger) {
    const struct {
        std::int32_t x;
        std::int16_t expected;
    } cases[] = {
        {32767, 32767}, {32768, -32768}, {65535, -1}, {65536, 0}, {-32769, 32767}, {70000, 4464},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrap16(c.x), c.expected) << "x = " << c.x;
    }
}

// maskTo7Bits keeps the low seven bits, so 200 = 128 + 72 gives 72, 40000 = 312 × 128 + 64 gives
// 64 and -1 gives 127. clampTo7Bits pins to the nearer end instead.
TEST(BasicMath, ByteHelpersMaskOrClampTo0Through127) {
    const struct {
        std::int32_t x;
        std::int16_t masked;
        std::int16_t clamped;
    } cases[] = {
        {0, 0, 0}, {127, 127, 127}, {128, 0, 127}, {200, 72, 127}, {-1, 127, 0}, {-128, 0, 0}, {40000, 64, 127},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maskTo7Bits(c.x), c.masked) << "x = " << c.x;
        EXPECT_EQ(clampTo7Bits(c.x), c.clamped) << "x = " << c.x;
    }
}

// toBusByte rounds half to even, then clamps. 63.5 and 64.5 both land on 64. 127.5 rounds to 128
// and clamps to 127. -0.6 rounds to -1 and clamps to 0.
TEST(BasicMath, BusBytesRoundHalfEvenThenClampTo0Through127) {
    const struct {
        double x;
        std::int16_t expected;
    } cases[] = {
        {63.5, 64}, {64.5, 64}, {126.6, 127}, {127.5, 127}, {-0.5, 0}, {-0.6, 0}, {1e9, 127}, {-1e9, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toBusByte(c.x), c.expected) << "x = " << c.x;
    }
}

// 16777217 is 2^24 + 1, midway between the floats 2^24 and 2^24 + 2, and goes to 16777216.
// 16777219 is midway between 16777218 and 16777220 and goes to 16777220, the one with the even
// mantissa. Values beyond the float range pin to the largest finite float of their sign.
TEST(BasicMath, SingleRoundsToTheNearestFloatWithTiesToEvenAndSaturates) {
    const struct {
        double x;
        float expected;
    } cases[] = {
        {16777217.0, 16777216.0f},  // halfway between two floats: the even one
        {16777219.0, 16777220.0f},
        {1e39, std::numeric_limits<float>::max()},
        {-1e39, std::numeric_limits<float>::lowest()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toSingle(c.x), c.expected) << "x = " << c.x;
    }
}

}  // namespace
}  // namespace veltmark::basic
