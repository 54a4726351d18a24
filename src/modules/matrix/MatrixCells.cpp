/*
 * Keeps the cells of every matrix instance in one flat byte table, with the sizes one after
 * another, and gives bounds-checked access to them. offsetOf finds where a size's table starts,
 * slice cuts one instance's columns x rows bytes from it, and cell and writeCell index that slice
 * column by column with the row fastest. writeCell also flags the write in Changed, while frozen
 * reads the size's bit in the engine's MatrixFrozen bytes.
 */
#include "modules/matrix/MatrixCells.h"

#include "engine/Engine.h"

namespace veltmark {

MatrixCells::MatrixCells(Engine& engine) : xtras_(engine.xtras) {}

// Adds up the tables of every size before the asked one; for M8x8 that is 128 * 16 + 128 * 32 =
// 6144.
std::size_t MatrixCells::offsetOf(MatrixSize size) {
    std::size_t offset = 0;
    for (int s = 0; s < static_cast<int>(size); ++s)
        offset += static_cast<std::size_t>(kInstances * kMatrixShapes[s].columns * kMatrixShapes[s].rows);
    return offset;
}

std::span<std::uint8_t> MatrixCells::slice(MatrixSize size, int index) {
    const MatrixShape& shape = shapeOf(size);
    const std::size_t n = static_cast<std::size_t>(shape.columns * shape.rows);
    // Whole instances are skipped from the size's start: instance 3 of the 8x4 size begins at 2048
    // + 3 * 32 = 2144.
    return std::span<std::uint8_t>(cells_).subspan(offsetOf(size) + static_cast<std::size_t>(index) * n, n);
}

std::span<const std::uint8_t> MatrixCells::slice(MatrixSize size, int index) const {
    return const_cast<MatrixCells*>(this)->slice(size, index);
}

namespace {
bool inside(const MatrixShape& shape, int index, int column, int row) {
    return index >= 0 && index < MatrixCells::kInstances && column >= 0 && column < shape.columns && row >= 0 &&
           row < shape.rows;
}
}  // namespace

std::uint8_t MatrixCells::cell(MatrixSize size, int index, int column, int row) const {
    const MatrixShape& shape = shapeOf(size);
    if (!inside(shape, index, column, row)) return 0;
    return slice(size, index)[static_cast<std::size_t>(column * shape.rows + row)];
}

bool MatrixCells::writeCell(MatrixSize size, int index, int column, int row, std::uint8_t value) {
    const MatrixShape& shape = shapeOf(size);
    if (!inside(shape, index, column, row)) return false;
    std::uint8_t& cell = slice(size, index)[static_cast<std::size_t>(column * shape.rows + row)];
    // The value is cut to 0..127 before the comparison, so writing 200 stores 72, and an equal
    // result reports no change.
    value &= 127;
    if (cell == value) return false;
    cell = value;
    Changed[index] |= shape.bit;
    return true;
}

bool MatrixCells::frozen(MatrixSize size, int index) const {
    return index >= 0 && index < kInstances && (xtras_.MatrixFrozen[index] & shapeOf(size).bit) != 0;
}

}  // namespace veltmark
