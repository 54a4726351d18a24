// Registers per module, the shared letters, and values as bit patterns with one shared carry.
#include <string>

#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

using Bits = test::LibraryFixture;

TEST_F(Bits, ValueRegistersBelongToTheirModule) {
    // Set under module 1, V3 keeps 42 there, yet reads 0 under module 2.
    EXPECT_EQ(eval("V3.(42)", UFType::UF2, 1), 42);
    EXPECT_EQ(eval("V3", UFType::UF2, 1), 42);
    EXPECT_EQ(eval("V3()", UFType::UF2, 2), 0);
    // The comma sequence yields its last term: V9 holds 1 and V0 holds 2, so 1 * 10 + 2 = 12.
    EXPECT_EQ(eval("V9.(1), V0.(2), V9 * 10 + V0", UFType::UF2, 2), 12);
}

TEST_F(Bits, ShiftsAndRotatesKeepTheCarry) {
    struct Case {
        const char* text;
        double value;
        std::int32_t carry;
    };
    // Each row gives a result and the carry left after it. SHRM(127) gives 63 with carry 1, while
    // SHLM(127) gives 126 with carry 64, so the carry keeps the outgoing bit at its place value.
    const Case cases[] = {
        {"SHRM(127)", 63, 1},
        {"SHLM(127)", 126, 64},
        {"RRM(1)", 64, 1},
        {"RLM(64)", 1, 64},
        {"SHRW(-1)", 32767, 1},
        {"SHLL(-1)", -2, std::int32_t(0x80000000u)},
        {"RRL(1)", -2147483648.0, 1},
        {"RLB(128)", 1, 128},
        {"RCLW(32768)", 1, 32768},  // the carry of RLB comes in
        {"RCLW(0)", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.text), c.value) << c.text;
        EXPECT_EQ(uf.Carry, c.carry) << c.text;
    }
    // Rotating through the carry: with carry 0, RCRB(1) gives 0 and sets carry 1, and RCRB(0) then
    // brings that carry in as 128.
    uf.Carry = 0;
    EXPECT_EQ(eval("RCRB(1)"), 0);
    EXPECT_EQ(uf.Carry, 1);
    EXPECT_EQ(eval("RCRB(0)"), 128);
    EXPECT_EQ(uf.Carry, 0);

    // Arguments far outside the range give 0 and leave the carry of 5 untouched.
    uf.Carry = 5;
    EXPECT_EQ(eval("SHRM(3e10)"), 0);
    EXPECT_EQ(eval("SHLW(-3e10)"), 0);
    EXPECT_EQ(uf.Carry, 5);
}

TEST_F(Bits, CountedShiftsAndRotatesStayInTheWidth) {
    // The counted forms never touch the carry, so the 3 set here is checked again after all rows.
    uf.Carry = 3;
    struct Case {
        const char* text;
        double value;
    };
    // Counts wrap or stop by row: RLXL(1, 32) returns 1, SRXM(64, 0) leaves 64, and the negative
    // counts give 0 for SRXL and 2 for RRXB.
    const Case cases[] = {
        {"SRXM(100, 9)", 25},       {"RLXB(129, 1)", 3},        {"RRXW(1, 1)", 32768},
        {"RRXM(1, 1)", 64},         {"RLXM(64, 1)", 1},         {"SLXB(255, 4)", 240},
        {"SRXL(-1, 28)", 15},       {"SLXL(1, 31)", -2147483648.0}, {"RLXL(1, 32)", 1},
        {"SRXL(256, -1)", 0},       {"RRXB(1, -1)", 2},         {"RLXW(1, 1e12)", 32768},
        {"SRXM(64, 0)", 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.text), c.value) << c.text;
    }
    EXPECT_EQ(uf.Carry, 3);
}

TEST_F(Bits, SingleBitsOfThePattern) {
    struct Case {
        const char* text;
        double value;
    };
    // RBIT reads a bit as 0 or 1, and bit 2 of 5 is 1. TBIT flips it, so bit 0 of 5 gives 4. WBIT
    // writes it. A bit number outside 0..31 reads 0 and leaves the value as it was.
    const Case cases[] = {
        {"RBIT(5, 2)", 1},  {"RBIT(5, 1)", 0},   {"RBIT(-1, 31)", 1},   {"RBIT(5, 40)", 0}, {"RBIT(5, -1)", 0},
        {"TBIT(5, 0)", 4},  {"TBIT(0, 31)", -2147483648.0}, {"TBIT(5, 32)", 5},
        {"WBIT(5, 1, 1)", 7}, {"WBIT(5, 0, 0)", 4}, {"WBIT(5, 99, 1)", 5}, {"WBIT(-1, 31, 0)", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.text), c.value) << c.text;
    }
}

}  // namespace
}  // namespace veltmark::userfunc
