#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "modules/matrix/CellRandom.h"

namespace veltmark {

// The boxes and inputs a generation reads.
struct GenerationSettings {
    bool kick = false;        // "Kick": restart a frozen pattern with random cells
    bool ran = false;         // "Rand": cell values spread over their state's band
    bool hiLife = false;      // a dead or live cell with six live neighbours is born or survives
    bool hiBox = false;       // 4-row sizes: the "Hi" box, which with Kick and Rand turns mutation on
    bool strobeAt126 = false; // the strobe input reads 126: a frozen Life pattern is kicked without the box
};

// The cellular automata of a matrix of A columns by B rows, with the memory they keep between generations.
// Each generation works on the matrix's live cells in cell order (cell (c, r) at c * B + r), writes back
// only the cells that change, and says whether the pattern is frozen.
//
// Life has five states, read from a cell's value band and written as that state's value: 0 empty (0..24,
// written 0), 1 died alone (25..49, 32), 4 died crowded (50..74, 64), 2 survived (75..99, 96), 3 born
// (100..127, 127); states 2 and 3 are live. The grid is a torus. A pattern is frozen when the sum of its
// states repeats with period one or two over the last four generations (so oscillators count too), or on
// 8 rows when every cell is empty.
//
// CA/1D runs an elementary rule on row 0 (a cell is on at 64 or more) and scrolls the older rows down.
template <int A, int B>
class MatrixAutomaton {
public:
    static constexpr int kCells = A * B;
    static constexpr bool kFourRows = B == 4;

    bool Frozen = false;
    std::array<std::uint8_t, kCells> StateMem{};  // the state each cell got from the last generation
    std::array<std::uint8_t, kCells> ValueMem{};  // and its value
    std::array<std::int32_t, 4> Sums{};           // Life: state sums of the last four generations, newest first
    std::array<std::int32_t, 4> Rows{};           // CA/1D: the last four rows, newest first, bit c = column c

    // One Life or HiLife generation; returns whether the pattern is frozen.
    bool lifeGeneration(std::span<std::uint8_t> cells, const GenerationSettings& g, CellRandom& random);
    // One CA/1D generation under `rule` (bit k: a cell whose neighbourhood reads k in base 2 lives).
    bool caGeneration(std::span<std::uint8_t> cells, std::uint8_t rule, const GenerationSettings& g, CellRandom& random);

private:
    static constexpr int at(int column, int row) { return column * B + row; }
    static constexpr bool live(std::uint8_t v) { return v >= 75; }
    static constexpr std::uint8_t stateOf(std::uint8_t v) {
        constexpr std::uint8_t kBands[] = {0, 1, 4, 2, 3};
        return kBands[std::min(v / 25, 4)];
    }
    void writeBack(std::span<std::uint8_t> cells) const {
        for (int i = 0; i < kCells; ++i)
            if (cells[i] != ValueMem[i]) cells[i] = ValueMem[i];
    }
};

template <int A, int B>
bool MatrixAutomaton<A, B>::lifeGeneration(std::span<std::uint8_t> cells, const GenerationSettings& g,
                                           CellRandom& random) {
    constexpr std::uint8_t kFixed[5] = {0, 32, 96, 127, 64};
    constexpr std::uint8_t kBandBase[5] = {0, 25, 75, 100, 50};
    const std::uint8_t* values = g.ran ? kBandBase : kFixed;
    const bool mutation = kFourRows && g.hiBox && g.ran && g.kick;

    if ((g.kick || g.strobeAt126) && Frozen) {
        for (int r = 0; r < B; ++r)
            for (int c = 0; c < A; ++c)
                if (random.between(0, 100) < 50) cells[at(c, r)] = static_cast<std::uint8_t>(random.between(0, 127));
    }

    std::int32_t sum = 0;
    bool any = false;
    for (int r = 0; r < B; ++r) {
        for (int c = 0; c < A; ++c) {
            int n = 0;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    if ((dc != 0 || dr != 0) && live(cells[at((c + dc + A) % A, (r + dr + B) % B)])) ++n;
            const std::uint8_t now = stateOf(cells[at(c, r)]);
            const bool six = n == 6 && g.hiLife;
            std::uint8_t next;
            if (now == 2 || now == 3)
                next = n <= 1 ? 1 : (n == 2 || n == 3 || six) ? 2 : 4;
            else
                next = (n == 3 || six) ? 3 : 0;
            if constexpr (kFourRows) {
                if (random.between(0, 4) == 0 && mutation) next = static_cast<std::uint8_t>(random.between(0, 4));
            }
            const int i = at(c, r);
            int value = values[next];
            if (g.ran) {
                if (next == StateMem[i])
                    value = ValueMem[i];
                else
                    value = std::min(127, value + random.between(0, next == 3 ? 27 : 24));
            }
            ValueMem[i] = static_cast<std::uint8_t>(value);
            StateMem[i] = next;
            sum += next + 5 * (c + A * r);
            any = any || next != 0;
        }
    }
    Sums = {sum, Sums[0], Sums[1], Sums[2]};
    Frozen = (Sums[0] == Sums[2] && Sums[1] == Sums[3]) || (!kFourRows && !any);
    writeBack(cells);
    return Frozen;
}

template <int A, int B>
bool MatrixAutomaton<A, B>::caGeneration(std::span<std::uint8_t> cells, std::uint8_t rule,
                                         const GenerationSettings& g, CellRandom& random) {
    std::uint32_t row = 0;
    if (g.kick && Frozen) {
        row = static_cast<std::uint32_t>(random.between(0, 0xFFFF));
    } else {
        for (int c = 0; c < A; ++c)
            if (cells[at(c, 0)] >= 64) row |= 1u << c;
    }
    // Neighbours past the edges are bits 15 and A of the row: the 16-wide grid wraps around, the 8-wide
    // one sees nothing there unless a kick set those bits.
    auto bit = [row](int k) { return row >> ((k + 16) % 16) & 1u; };
    std::uint32_t next = 0;
    for (int i = 0; i < A; ++i)
        if (rule >> (4 * bit(i + 1) + 2 * bit(i) + bit(i - 1)) & 1u) next |= 1u << i;

    for (int c = 0; c < A; ++c)
        for (int r = 0; r + 1 < B; ++r) ValueMem[at(c, r + 1)] = cells[at(c, r)];
    constexpr std::uint8_t kValues[4] = {0, 96, 32, 64};  // stays off, turned on, turned off, stays on
    for (int c = 0; c < A; ++c) {
        const auto s = static_cast<std::uint8_t>((next >> c & 1u) + 2 * (static_cast<std::uint32_t>(Rows[0]) >> c & 1u));
        const int i = at(c, 0);
        int value = kValues[s];
        if (g.ran) value = s == StateMem[i] ? ValueMem[i] : value + random.between(0, 31);
        StateMem[i] = s;
        ValueMem[i] = static_cast<std::uint8_t>(value % 128);
    }
    Rows = {static_cast<std::int32_t>(next), Rows[0], Rows[1], Rows[2]};
    Frozen = Rows[0] == Rows[1] || (Rows[0] == Rows[2] && Rows[1] == Rows[3]) || Rows[0] == 0;
    writeBack(cells);
    return Frozen;
}

}  // namespace veltmark
