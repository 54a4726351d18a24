#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/TypeId.h"

namespace veltmark {

class Engine;
struct Xtras;

// The six matrix sizes, in the order the engine updates them.
enum class MatrixSize : std::uint8_t { M4x4, M8x4, M8x8, M12x8, M16x4, M16x8 };

// What a size is: its type, its grid, and its bit in the changed and frozen bytes of an instance index.
struct MatrixShape {
    TypeId type;
    int columns;
    int rows;
    std::uint8_t bit;
};

inline constexpr MatrixShape kMatrixShapes[] = {
    {TypeId::Matrix4x4, 4, 4, 1},   {TypeId::Matrix8x4, 8, 4, 2},   {TypeId::Matrix8x8, 8, 8, 4},
    {TypeId::Matrix12x8, 12, 8, 32}, {TypeId::Matrix16x4, 16, 4, 8}, {TypeId::Matrix16x8, 16, 8, 16},
};

constexpr const MatrixShape& shapeOf(MatrixSize size) { return kMatrixShapes[static_cast<int>(size)]; }

// The live cells of every matrix instance, shared by the matrices, their output taps, the Test module and
// the user functions. One table per size, 128 instances of columns x rows bytes; within an instance the
// cells run column by column, row fastest: cell (c, r) of instance i is element (i * columns + c) * rows + r
// of its size's table. Kept in the engine (engine.state<MatrixCells>()) for the program's life and never
// cleared: a new matrix overwrites its slice from its record. Used with the engine lock held.
//
// Code outside a matrix reads cells with cell(), writes them with writeCell() (which tells the matrix, so
// that it redraws, stores the grid into its current page and sends its output on its next update), and asks
// whether an automaton stopped changing with frozen().
class MatrixCells {
public:
    static constexpr int kInstances = 128;

    explicit MatrixCells(Engine& engine);

    // Cell (column, row) of matrix instance `index` of `size`; 0 for a place outside the grid.
    std::uint8_t cell(MatrixSize size, int index, int column, int row) const;
    // Writes a cell from outside its matrix: a value that differs (taken as 0..127) is stored and the size's
    // bit set in Changed[index]; an equal value or a place outside the grid changes nothing. Returns whether
    // the cell changed.
    bool writeCell(MatrixSize size, int index, int column, int row, std::uint8_t value);
    // Whether the automaton of matrix instance `index` of `size` found its pattern no longer changing.
    bool frozen(MatrixSize size, int index) const;

    // The cells of one instance, in cell order; the matrix's own view of its grid.
    std::span<std::uint8_t> slice(MatrixSize size, int index);
    std::span<const std::uint8_t> slice(MatrixSize size, int index) const;

    // One byte per instance index, one bit per size (MatrixShape::bit): cells were written from outside.
    // The matrix of that size and index clears its bit when it takes the cells in.
    std::array<std::uint8_t, kInstances> Changed{};

private:
    static constexpr int kCellsPerIndex = 16 + 32 + 64 + 96 + 64 + 128;
    static std::size_t offsetOf(MatrixSize size);

    // Sizes one after another, in the order of MatrixSize.
    std::array<std::uint8_t, kInstances * kCellsPerIndex> cells_{};
    Xtras& xtras_;  // holds MatrixFrozen, which the Test module reads there
};

}  // namespace veltmark
