#pragma once
#include <cstdint>

namespace veltmark {

// The random integers of the matrix automata: between(a, b) gives a to b, both included. An automaton
// draws in a fixed order (cell by cell, row by row), so a test hands in a source that scripts the draws.
class CellRandom {
public:
    virtual ~CellRandom() = default;
    virtual int between(int low, int high) = 0;
};

// The source a matrix uses unless a test gives it another: a small generator of its own, so matrices draw
// independently and the tick takes no lock.
class DefaultCellRandom final : public CellRandom {
public:
    explicit DefaultCellRandom(std::uint64_t seed) : state_(seed | 1) {}
    int between(int low, int high) override {
        if (high <= low) return low;
        // xorshift64*: plenty for knob values, and free of allocation and locks.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t r = (state_ * 0x2545F4914F6CDD1DULL) >> 32;
        return low + static_cast<int>(r % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t state_;
};

}  // namespace veltmark
