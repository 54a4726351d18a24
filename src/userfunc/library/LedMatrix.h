// The LED matrix of the user-function library: for each compact module id (its page) 32 rows whose bit c
// is the cell in column c. The matrix panel shows its own page; the functions read and write any page.
#pragma once
#include <cstdint>

#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

inline constexpr int kMatrixRows = 32;

// Row 0..31 of page 0..127.
inline std::uint32_t& ledRow(UserFunctions& uf, int page, int row) {
    return uf.LedMatrix[static_cast<std::size_t>(row * kCompactIds + page)];
}

// One Life generation over rows 0..rows-1 and columns 0..cols-1 (1..32 each) of a page, wrapping at the
// rectangle's edges; cells outside it keep their bits.
void lifeGeneration(UserFunctions& uf, int page, int rows, int cols);

// One step of an elementary automaton with the given rule on a ring of `width` cells (3..32): bit i of
// the result is the rule's bit for cells i+2, i+1, i.
std::uint32_t caStep(int width, int rule, std::uint32_t cells);

}  // namespace veltmark::userfunc
