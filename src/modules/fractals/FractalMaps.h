#pragma once
#include <array>

#include "modules/fractals/FractalGenerator.h"

// The Fractal module's figures that iterate a map or an equation in floating point. Each turns its state
// into frame coordinates with mapCoordinate.
namespace veltmark {

// Gumowski-Mira map.
class MiraGenerator final : public FractalGenerator {
public:
    MiraGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float a = 0, b = 0, c = 0, x = 0, y = 0, w = 0, t = 0, z = 0;
};

// Martin's hop map with a power.
class MartinGenerator final : public FractalGenerator {
public:
    MartinGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float a = 0, b = 0, c = 0, p = 0, x = 0, y = 0;
};

// Pickover's three-dimensional trigonometric attractor, the one figure held in double.
class PickoverGenerator final : public FractalGenerator {
public:
    PickoverGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    double a = 0, b = 0, c = 0, d = 0, e = 0, x = 0, y = 0, z = 0;
};

// Hop map with a square root; values past 6.4 fold back to whole numbers within -5..5.
class HopalongGenerator final : public FractalGenerator {
public:
    HopalongGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float a = 0, sa = 0, ca = 0, x = 0, y = 0, m = 0;
};

// Ikeda map.
class IkedaGenerator final : public FractalGenerator {
public:
    IkedaGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float k = 0, u = 0, p = 0, a = 0, x = 0, y = 0;
};

// Rotation by 2 pi / n with a sine kick.
class IvanovGenerator final : public FractalGenerator {
public:
    IvanovGenerator() : FractalGenerator(101) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float x = 0, y = 0, a = 0, n = 0, v = 0, sTheta = 0, cTheta = 0;
};

// Inverse iteration of z^2 + c, the root taken at random from the table. Its table counter runs on
// across starts.
class JuliaGenerator final : public FractalGenerator {
public:
    JuliaGenerator() : FractalGenerator(128) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float cx = 0, cy = 0, x = 0, y = 0, wx = 0, wy = 0;
    std::int16_t q = 0;
};

// Up to 25 points moved in turn by coupled Chebyshev polynomials of degree d. Its table counter runs on
// across starts.
class ChebychevGenerator final : public FractalGenerator {
public:
    ChebychevGenerator() : FractalGenerator(128) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    // T_degree(x), each lower polynomial rounded to single before it is used.
    static float Tn(int degree, float x);
    int d = 1;
    float k = 0;
    std::int16_t N = 1, i = 0, q = 0;
    std::array<float, 26> A{}, B{};  // entries 1..N

private:
    float R(const SeedRow& seed, double v);
};

// Euler steps of the Lorenz equations seen from one of three sides (seed mod 3). A start keeps y and z.
class LorenzGenerator final : public FractalGenerator {
public:
    LorenzGenerator() : FractalGenerator(0) {}
    void initialise(const SeedRow& seed) override;
    FractalPoint point(const SeedRow& seed) override;
    float sigma = 0, beta = 0, rho = 0, h = 0, x = 0, y = 0, z = 0;
    std::int16_t V = 0, c = 0;
};

}  // namespace veltmark
