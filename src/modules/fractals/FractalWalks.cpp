/*
 * Each walk's initialise resets its counters before a run. Its point then returns the current
 * position and advances, setting yields on the point that closes a batch. The recursive walk
 * splits the bits of a 14-bit place between X and Y, while the others step X or Y and carry into
 * the other axis.
 */
#include "modules/fractals/FractalWalks.h"

#include "engine/BasicMath.h"

namespace veltmark {

void RecursiveGenerator::initialise(const SeedRow&) { q = 0; }

FractalPoint RecursiveGenerator::point(const SeedRow& seed) {
    // With q = 5 and Seed 2, j = 261 (bits 0, 2 and 8 set) when the table is longer than that, so
    // X = 19 and Y = 0.
    const int j = seed.s == 127 ? 16383 - q : (q + 128 * seed.s) % kRandomTableSize;
    FractalPoint pt;
    for (int b = 0; b < 7; ++b) {
        pt.x |= ((j >> (2 * b)) & 1) << b;
        pt.y |= ((j >> (2 * b + 1)) & 1) << b;
    }
    q = static_cast<std::int16_t>((q + 1) % 16384);
    // Tested after the increment, so the 128th point of each stretch yields, including the one
    // where q wraps to 0.
    pt.yields = q % 128 == 0;
    return pt;
}

void RasterGenerator::initialise(const SeedRow&) { X = Y = 0; }

FractalPoint RasterGenerator::point(const SeedRow& seed) {
    FractalPoint pt{.x = X, .y = Y};
    // X drops its excess when it wraps. With Seed 2 it visits 0, 3, ..., 126, and the point at 126
    // yields.
    X = static_cast<std::int16_t>(X + seed.s + 1);
    if (X > 127) {
        X = 0;
        if (++Y > 127) Y = 0;
        pt.yields = true;
    }
    return pt;
}

void HRasterGenerator::initialise(const SeedRow& seed) {
    X = 0;
    Y = static_cast<std::int16_t>(seed.s);
}

FractalPoint HRasterGenerator::point(const SeedRow&) {
    FractalPoint pt{.x = X, .y = Y};
    if (++X > 127) {
        X = 0;
        Y = static_cast<std::int16_t>((Y + 1) % 128);
        pt.yields = true;
    }
    return pt;
}

void VRasterGenerator::initialise(const SeedRow& seed) {
    Y = 0;
    X = static_cast<std::int16_t>(seed.s);
}

FractalPoint VRasterGenerator::point(const SeedRow&) {
    FractalPoint pt{.x = X, .y = Y};
    if (++Y > 127) {
        Y = 0;
        X = static_cast<std::int16_t>((X + 1) % 128);
        pt.yields = true;
    }
    return pt;
}

void DitherGenerator::initialise(const SeedRow&) { X = Y = 0; }

FractalPoint DitherGenerator::point(const SeedRow& seed) {
    FractalPoint pt{.x = X, .y = Y};
    q = static_cast<std::int16_t>((q + 1) % kRandomTableSize);
    // A table entry is scaled by Seed + 1 and made whole; the + 1 below keeps every move at least
    // one pixel.
    const int step = basic::toInteger((seed.s + 1) * static_cast<double>(seed.at(q)));
    X = static_cast<std::int16_t>(X + step + 1);
    if (X > 127) {
        X = static_cast<std::int16_t>(X % 128);
        pt.yields = true;
        if (++Y > 127) Y = 0;
    }
    return pt;
}

}  // namespace veltmark
