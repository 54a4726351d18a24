// Values as bit patterns of 7, 8, 16 or 32 bits: shifts and rotations with one carry shared by every
// width and module, and single bits of the 32-bit pattern.
#include <array>
#include <cmath>
#include <utility>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/parser/BitPattern.h"

namespace veltmark::userfunc {

namespace {

struct Width {
    int bits;
    std::uint32_t mask;
    std::uint32_t top;
    bool whole;  // 32 bits: the value's pattern, read back as a signed number
};

// M, B, W, L: the range of a bus value, a byte, a word and a long.
constexpr std::array<Width, 4> kWidths = {{
    {7, 127u, 64u, false},
    {8, 255u, 128u, false},
    {16, 65535u, 32768u, false},
    {32, 0xFFFFFFFFu, 0x80000000u, true},
}};

enum class Shift { SHR, SHL, RR, RL, RCR, RCL, SRX, SLX, RRX, RLX };
constexpr int kShifts = 10;

constexpr const char* kShiftDefinitions[4][kShifts] = {
    {"SHRM(1)", "SHLM(1)", "RRM(1)", "RLM(1)", "RCRM(1)", "RCLM(1)", "SRXM(2)", "SLXM(2)", "RRXM(2)", "RLXM(2)"},
    {"SHRB(1)", "SHLB(1)", "RRB(1)", "RLB(1)", "RCRB(1)", "RCLB(1)", "SRXB(2)", "SLXB(2)", "RRXB(2)", "RLXB(2)"},
    {"SHRW(1)", "SHLW(1)", "RRW(1)", "RLW(1)", "RCRW(1)", "RCLW(1)", "SRXW(2)", "SLXW(2)", "RRXW(2)", "RLXW(2)"},
    {"SHRL(1)", "SHLL(1)", "RRL(1)", "RLL(1)", "RCRL(1)", "RCLL(1)", "SRXL(2)", "SLXL(2)", "RRXL(2)", "RLXL(2)"},
};

// The count of the X functions taken into 0..bits-1, so no shift is negative or as wide as the value.
std::uint32_t countIn(double n, int bits) {
    const std::int32_t whole = basic::toLong(n);
    return static_cast<std::uint32_t>((whole % bits + bits) % bits);
}

std::uint32_t rotateRight(std::uint32_t v, std::uint32_t c, const Width& w) {
    return c == 0 ? v : ((v >> c) | (v << (static_cast<std::uint32_t>(w.bits) - c))) & w.mask;
}

template <int W, Shift S>
double shift(const CallArgs& call) {
    constexpr Width w = kWidths[W];
    const double x = call.args[0];
    std::uint32_t v = 0;
    if constexpr (w.whole) {
        v = bitPattern32(x);
    } else {
        // A value beyond the Long range is no pattern of these widths: 0, and the carry stays.
        const double rounded = basic::roundHalfEven(x);
        if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
            return 0.0;
        }
        v = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded)) & w.mask;
    }
    std::int32_t& carry = library(call).Carry;
    const auto carryOf = [](std::uint32_t bits) { return static_cast<std::int32_t>(bits); };
    std::uint32_t r = 0;
    switch (S) {
        case Shift::SHR: r = v >> 1; carry = carryOf(v & 1u); break;
        case Shift::SHL: r = (v << 1) & w.mask; carry = carryOf(v & w.top); break;
        case Shift::RR: r = (v >> 1) | ((v & 1u) ? w.top : 0u); carry = carryOf(v & 1u); break;
        case Shift::RL: r = ((v << 1) & w.mask) | ((v & w.top) ? 1u : 0u); carry = carryOf(v & w.top); break;
        case Shift::RCR: r = (v >> 1) | (carry != 0 ? w.top : 0u); carry = carryOf(v & 1u); break;
        case Shift::RCL: r = ((v << 1) & w.mask) | (carry != 0 ? 1u : 0u); carry = carryOf(v & w.top); break;
        case Shift::SRX: r = v >> countIn(call.args[1], w.bits); break;
        case Shift::SLX: r = (v << countIn(call.args[1], w.bits)) & w.mask; break;
        case Shift::RRX: r = rotateRight(v, countIn(call.args[1], w.bits), w); break;
        case Shift::RLX: {
            const std::uint32_t c = countIn(call.args[1], w.bits);
            r = rotateRight(v, c == 0 ? 0 : static_cast<std::uint32_t>(w.bits) - c, w);
            break;
        }
    }
    return w.whole ? patternValue(r) : static_cast<double>(r);
}

// A bit number within 0..31, or -1.
int bitNumber(double b) {
    const std::int32_t bit = basic::toLong(b);
    return bit >= 0 && bit <= 31 ? bit : -1;
}

double RBIT(const CallArgs& call) {
    const int bit = bitNumber(call.args[1]);
    return bit < 0 ? 0.0 : static_cast<double>((bitPattern32(call.args[0]) >> bit) & 1u);
}

double TBIT(const CallArgs& call) {
    const std::uint32_t p = bitPattern32(call.args[0]);
    const int bit = bitNumber(call.args[1]);
    return patternValue(bit < 0 ? p : p ^ (1u << bit));
}

double WBIT(const CallArgs& call) {
    const std::uint32_t p = bitPattern32(call.args[0]);
    const int bit = bitNumber(call.args[1]);
    if (bit < 0) {
        return patternValue(p);
    }
    return patternValue(call.args[2] != 0.0 ? p | (1u << bit) : p & ~(1u << bit));
}

template <std::size_t... I>
constexpr std::array<LibraryEntry, 3 + sizeof...(I)> bitEntries(std::index_sequence<I...>) {
    return {{fn("RBIT(2)", RBIT), fn("WBIT(val,num,t)", WBIT), fn("TBIT(2)", TBIT),
             fn(kShiftDefinitions[I / kShifts][I % kShifts], shift<I / kShifts, static_cast<Shift>(I % kShifts)>)...}};
}

constexpr auto kBitFunctions = bitEntries(std::make_index_sequence<4 * kShifts>{});

}  // namespace

std::span<const LibraryEntry> bitFunctions() { return kBitFunctions; }

}  // namespace veltmark::userfunc
