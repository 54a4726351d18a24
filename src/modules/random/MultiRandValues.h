#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

// The sets Multi Rand instances deal, read by MRand Out: a column per Multi Rand instance index, row 0 its
// own output, row k its k-th further value. A deal rewrites only the rows it reaches. Nothing else
// touches the table: deleted instances, loaded patches and recalled snapshots leave their values in it.
struct MultiRandValues {
    static constexpr int kRows = 128;
    static constexpr int kColumns = 128;

    std::array<std::uint8_t, kRows * kColumns> Values{};

    std::uint8_t& at(int row, int column) { return Values[row * kColumns + column]; }
    std::uint8_t at(int row, int column) const { return Values[row * kColumns + column]; }
};

}  // namespace veltmark
