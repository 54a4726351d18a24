// RanFunTable: the sine, fold and random lookup tables that modules read.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace veltmark {

class Engine;

inline constexpr int kRandomTableSize = 16384;

// Lookup tables that modules read while they run: a half sine, a fold, and two tables of random values,
// one jumping and one wandering smoothly. Built once at start-up from the random seed, so the same seed
// gives the same tables on every start; read-only afterwards.
class RanFunTable {
public:
    explicit RanFunTable(Engine& engine);

    std::array<std::uint8_t, 128> SineTable{};  // floor(127 sin(i pi / 128)): 0 .. 127 .. 3
    std::array<std::uint8_t, 128> FoldTable{};  // 0, 2 .. 126, then 127, 125 .. 1
    std::vector<float> RandomTable;        // each value more than 0.02 away from the one before
    std::vector<float> SmoothRandomTable;  // each value 0.02 .. 0.2 away from the mean of the four before

    // Builds every table from Timers.RanSeed and starts the pitch bend of the port A channels centred.
    void InitFunctionTables();
    void BuildRandomTables();
    // Fills bytes with values 0..range, drawn in the smooth or the jumping style.
    void FillSmoothRandomBytes(std::span<std::uint8_t> bytes, std::uint8_t range);
    void FillRandomBytes(std::span<std::uint8_t> bytes, std::uint8_t range);

private:
    // Draws until the value lies more than 0.02 from prev.
    float drawAwayFrom(float prev);
    // Fills values in the smooth style, starting from ref.
    void fillSmooth(std::span<float> values, float ref);

    Engine& engine_;
};

}  // namespace veltmark
