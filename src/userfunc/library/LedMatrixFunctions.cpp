// The LED matrix: 32 rows of 32 cells per compact module id, which expressions read, write, scroll,
// randomise and evolve (Life on a torus, a one-dimensional automaton), and which the matrix panel shows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "userfunc/library/LedMatrix.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/parser/BitPattern.h"

namespace veltmark::userfunc {

// Copies the masked rows before writing any, so each new row comes from the old generation. With
// cols 5, column 4 and column 0 are neighbours.
void lifeGeneration(UserFunctions& uf, int page, int rows, int cols) {
    // A shift by 32 is undefined, so the full width takes all ones directly; cols 5 gives 0b11111.
    const std::uint32_t mask = cols >= kMatrixRows ? 0xFFFFFFFFu : (1u << cols) - 1u;
    const auto shift = static_cast<std::uint32_t>(cols - 1);
    // The cells of column c-1 and c+1 moved onto column c, wrapping within the rectangle.
    const auto fromLeft = [&](std::uint32_t x) { return ((x << 1) | (x >> shift)) & mask; };
    // The rows are already masked, so shifting right brings in no bits from outside the rectangle.
    const auto fromRight = [&](std::uint32_t x) { return (x >> 1) | ((x & 1u) << shift); };

    std::array<std::uint32_t, kMatrixRows> before{};
    for (int r = 0; r < rows; ++r) before[r] = ledRow(uf, page, r) & mask;
    for (int r = 0; r < rows; ++r) {
        // Row 0's upper neighbour is the rectangle's last row, and the last row's lower neighbour
        // is row 0.
        const std::uint32_t above = before[r == 0 ? rows - 1 : r - 1];
        const std::uint32_t self = before[r];
        const std::uint32_t below = before[r == rows - 1 ? 0 : r + 1];
        const std::uint32_t neighbours[8] = {fromLeft(above), above,         fromRight(above), fromLeft(self),
                                             fromRight(self), fromLeft(below), below,          fromRight(below)};
        // Each column's count in three bit planes; 8 wraps to 0, which neither keeps nor makes a cell.
        std::uint32_t ones = 0, twos = 0, fours = 0;
        // A bitwise ripple-carry adder sums the eight neighbour planes for every column at once.
        for (std::uint32_t n : neighbours) {
            const std::uint32_t carry = ones & n;
            ones ^= n;
            fours ^= twos & carry;
            twos ^= carry;
        }
        // Twos set with fours clear means a count of 2 or 3. A count of 3 also sets ones and
        // lights the cell, while a count of 2 keeps only a cell that is already lit.
        const std::uint32_t next = twos & ~fours & (ones | self);
        std::uint32_t& row = ledRow(uf, page, r);
        row = (row & ~mask) | (next & mask);
    }
}

// Each pass reads the low three bits of the rotated ring as a rule index, sets bit 0 of the
// result, and rotates both values. The bit set in pass i comes round to position i. With rule 4, a
// lone lit cell at k yields a lone lit cell at k-1, because the neighbourhood is centred on i+1.
std::uint32_t caStep(int width, int rule, std::uint32_t cells) {
    const int n = std::clamp(width, 3, 32);
    const std::uint32_t top = 1u << (n - 1);
    // Rotates right within the n-bit ring, moving bit 0 to bit n-1.
    const auto rotate = [top](std::uint32_t x) { return (x >> 1) | ((x & 1u) ? top : 0u); };
    std::uint32_t result = 0;
    for (int i = 0; i < n; ++i) {
        if ((static_cast<std::uint32_t>(rule) >> (cells & 7u)) & 1u) result |= 1u;
        cells = rotate(cells);
        result = rotate(result);
    }
    return result;
}

namespace {

// An argument limited to lo..hi first, then rounded half to even; NaN gives lo.
int limited(double x, int lo, int hi) {
    const double inside = x < lo ? lo : x > hi ? hi : x;
    // The second clamp keeps the result in range whatever toLong returns for an input the
    // comparisons let through.
    return std::clamp<int>(basic::toLong(inside), lo, hi);
}
int rowArg(double x) { return indexIn(x, kMatrixRows - 1); }
int pageArg(double x) { return indexIn(x, kCompactIds - 1); }

// The page is the id from GetFormulaModuleUid, so LM, LMI, LMClr, LMCRC, LMRan and Life act on the
// caller's own page.
int ownPage(const CallArgs& call) { return library(call).GetFormulaModuleUid(); }

double writeRow(UserFunctions& uf, int page, int row, double value) {
    // Returns the stored pattern read back, so the result matches a later read of the row rather
    // than the raw argument.
    const std::uint32_t bits = bitPattern32(value);
    ledRow(uf, page, row) = bits;
    return patternValue(bits);
}

// Each 16-bit half from two draws of the library's own generator.
std::uint32_t randomRow() {
    // One generator, seeded on the first call, is shared by LMRan and LRan.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> half(0, 0xFFFF);
    const std::uint32_t high = half(generator) ^ half(generator);
    const std::uint32_t low = half(generator) ^ half(generator);
    return (high << 16) | low;
}

double LM(const CallArgs& call) {
    return patternValue(ledRow(library(call), ownPage(call), rowArg(call.args[0])));
}

double LMSet(const CallArgs& call) {
    return writeRow(library(call), ownPage(call), rowArg(call.args[0]), call.args[1]);
}

double LMI(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int page = ownPage(call);
    // Copies from the bottom up so each row moves before it is overwritten. The old row 31 is
    // dropped, and row 0 then takes the new value.
    for (int r = kMatrixRows - 1; r > 0; --r) ledRow(uf, page, r) = ledRow(uf, page, r - 1);
    return writeRow(uf, page, 0, call.args[0]);
}

double LMRow(const CallArgs& call) {
    return patternValue(ledRow(library(call), pageArg(call.args[0]), rowArg(call.args[1])));
}

double LMWrite(const CallArgs& call) {
    return writeRow(library(call), pageArg(call.args[0]), rowArg(call.args[1]), call.args[2]);
}

double LMBit(const CallArgs& call) {
    // A column outside the row reads as a dark cell.
    const std::int32_t col = basic::toLong(call.args[2]);
    // The check also keeps the shift below 32, where it would be undefined.
    if (col < 0 || col > 31) return 0.0;
    return (ledRow(library(call), pageArg(call.args[0]), rowArg(call.args[1])) >> col) & 1u;
}

double LMClr(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int page = ownPage(call);
    for (int r = 0; r < kMatrixRows; ++r) ledRow(uf, page, r) = 0;
    return 0.0;
}

double LMCRC(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int page = ownPage(call);
    std::uint32_t crc = 0;
    // Rows 0b1100 and 0b1010, with the rest dark, give 0b0110.
    for (int r = 0; r < kMatrixRows; ++r) crc ^= ledRow(uf, page, r);
    return patternValue(crc);
}

double LMCopy(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int from = pageArg(call.args[0]);
    const int to = pageArg(call.args[1]);
    for (int r = 0; r < kMatrixRows; ++r) ledRow(uf, to, r) = ledRow(uf, from, r);
    return 0.0;
}

double LMRan(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int page = ownPage(call);
    for (int r = 0; r < kMatrixRows; ++r) ledRow(uf, page, r) = randomRow();
    // Returns the pattern of the last row filled, row 31.
    return patternValue(ledRow(uf, page, kMatrixRows - 1));
}

double LRan(const CallArgs&) { return patternValue(randomRow()); }

double Life(const CallArgs& call) {
    lifeGeneration(library(call), ownPage(call), limited(call.args[0], 1, 32), limited(call.args[1], 1, 32));
    return 0.0;
}

double CA(const CallArgs& call) {
    return patternValue(
        caStep(limited(call.args[0], 3, 32), limited(call.args[1], 0, 255), bitPattern32(call.args[2])));
}

constexpr LibraryEntry kLedMatrixFunctions[] = {
    fn("LM.(2)", LMSet),
    fn("LM(1)", LM),
    fn("LMI(1)", LMI),
    fn("LMCRC()", LMCRC), alias("LMCRC"),
    fn("LMClr()", LMClr), alias("LMClr"),
    fn("LMRan()", LMRan), alias("LMRan"),
    fn("LRan()", LRan), alias("LRan"),
    fn("LMBit(Page,Row,Col)", LMBit),
    fn("LMRow(2)", LMRow),
    fn("LMWrite(Page,Row,val)", LMWrite),
    fn("LMCopy(2)", LMCopy),
    fn("Life(2)", Life),
    fn("CA(num,rule,val)", CA),
};

}  // namespace

std::span<const LibraryEntry> ledMatrixFunctions() { return kLedMatrixFunctions; }

}  // namespace veltmark::userfunc
