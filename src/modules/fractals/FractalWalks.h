#pragma once
#include <cstdint>

#include "modules/fractals/FractalGenerator.h"

// The Fractal module's figures that walk over the frame with whole-number counters. Each ends a free-run
// batch itself: at the end of a row or column, or every 128 points of its walk.
namespace veltmark {

// The Z-order curve through all 16384 pixels: X from the even bits of the walk's place, Y from the odd
// ones. Seed s starts 128 x s points along it; Seed 127 walks it backwards from (127, 127).
class RecursiveGenerator final : public FractalGenerator {
public:
    RecursiveGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    std::int16_t q = 0;
};

// Rows scanned left to right, X moving by Seed + 1.
class RasterGenerator final : public FractalGenerator {
public:
    RasterGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    std::int16_t X = 0, Y = 0;
};

// Rows scanned one pixel at a time from row Seed on, wrapping to row 0.
class HRasterGenerator final : public FractalGenerator {
public:
    HRasterGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    std::int16_t X = 0, Y = 0;
};

// Columns scanned one pixel at a time from column Seed on, wrapping to column 0.
class VRasterGenerator final : public FractalGenerator {
public:
    VRasterGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    std::int16_t X = 0, Y = 0;
};

// Rows scanned with random steps of 1 to Seed + 2; a row keeps the excess of its last step. Its table
// counter runs on across starts.
class DitherGenerator final : public FractalGenerator {
public:
    DitherGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    std::int16_t X = 0, Y = 0, q = 0;
};

}  // namespace veltmark
