#pragma once
#include <cstdint>
#include <vector>

#include "engine/RanFunTable.h"

namespace veltmark {

// What a generator reads: the Seed input (0..127) and the start-up random table, whose row s, entries
// s x 128 + k, gives seed s its parameters r(k).
struct SeedRow {
    int s;
    const std::vector<float>& table;

    float r(int k) const { return table[s * 128 + k]; }
    float at(int n) const { return table[n]; }
};

// One point of a figure in frame coordinates 0..127. `yields` marks the end of a free-run batch for a
// generator that sets its own batches; `sound` is false when the state has run out of the numbers.
struct FractalPoint {
    int x = 0;
    int y = 0;
    bool yields = false;
    bool sound = true;
};

// One of the Fractal module's figures: its own state, started by initialise and advanced a point at a
// time. The state is single precision as the figures were tuned in it; the arithmetic is double, rounded
// to single where it is stored.
class FractalGenerator {
public:
    // Points per free-run batch, or 0 where the generator ends its batches itself (FractalPoint::yields).
    explicit FractalGenerator(int batch) : Batch(batch) {}
    virtual ~FractalGenerator() = default;

    virtual void initialise(const SeedRow& seed) = 0;
    virtual FractalPoint point(const SeedRow& seed) = 0;

    const int Batch;
    bool Initialised = false;
};

// A coordinate from a value: rounded half to even, then the remainder by 128 with the dividend's sign,
// made positive, so values outside 0..127 wrap and negative ones are reflected. A value that is no
// number or beyond 32 bits marks the point unsound and gives 0.
inline int mapCoordinate(double v, FractalPoint& p) {
    if (!(v > -2147483648.5 && v < 2147483647.5)) {
        p.sound = false;
        return 0;
    }
    const double whole = v < 0 ? -v : v;
    auto n = static_cast<std::int64_t>(whole);
    const double fraction = whole - static_cast<double>(n);
    if (fraction > 0.5 || (fraction == 0.5 && n % 2 != 0)) ++n;
    return static_cast<int>(n % 128);
}

}  // namespace veltmark
