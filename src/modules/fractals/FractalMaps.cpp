/*
 * Implements the Fractal module's floating-point figures. Each initialise takes its parameters
 * from the seed's row of the random table and resets its state. Each point maps a state to a frame
 * pixel with mapCoordinate and advances the state one iteration; some figures map before the step,
 * others after it. Expressions are evaluated in double, and f rounds them to float only where a
 * value is stored. Julia and Chebychev also walk the whole table with their own counter q, which
 * initialise leaves running.
 */
#include "modules/fractals/FractalMaps.h"

#include <cmath>

#include "engine/BasicMath.h"

namespace veltmark {
namespace {

// sgn returns -1, 0 or 1.
float f(double v) { return static_cast<float>(v); }
double sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

void MiraGenerator::initialise(const SeedRow& seed) {
    // Example: r(1) = 0.5 gives a = 0.5 and so c = 1.0.
    a = f(0.6 * seed.r(1) + 0.2);
    b = f(0.002 * seed.r(2) + 0.998);
    y = f(10.0 * seed.r(3) + 10.0);
    c = f(2.0 - 2.0 * a);
    x = 0;
    // At x = 0 this is 0, but it is computed by the same formula as in point.
    w = f(static_cast<double>(a) * x + static_cast<double>(c) * x * x / (static_cast<double>(x) * x + 1));
}

FractalPoint MiraGenerator::point(const SeedRow&) {
    // Only large positive values are caught.
    if (x > 63.0f) x = 0.123f;
    if (y > 63.0f) y = 0.123f;
    FractalPoint pt;
    // The pixel comes from the state before this step.
    pt.x = mapCoordinate(3.8 * x + 58, pt);
    pt.y = mapCoordinate(4.3 * y + 62, pt);
    // z holds the old x, because the new y is w(new x) minus the old x.
    z = x;
    x = f(static_cast<double>(b) * y + w);
    t = f(static_cast<double>(x) * x);
    w = f(static_cast<double>(a) * x + static_cast<double>(c) * t / (static_cast<double>(t) + 1));
    y = f(static_cast<double>(w) - z);
    return pt;
}

void MartinGenerator::initialise(const SeedRow& seed) {
    a = f(100.0 * seed.r(1));
    b = f(100.0 * seed.r(20));
    c = f(100.0 * seed.r(30));
    p = f(static_cast<double>(0.15f) * seed.r(4) + static_cast<double>(0.35f));
    x = 0;
    y = 0;
}

FractalPoint MartinGenerator::point(const SeedRow&) {
    FractalPoint pt;
    pt.x = mapCoordinate(0.33 * x + 48, pt);
    pt.y = mapCoordinate(0.33 * y + 48, pt);
    // The new x needs the old y, so it is computed before y is overwritten.
    const float n = f(y - sgn(x) * std::pow(std::fabs(static_cast<double>(b) * x - c), static_cast<double>(p)));
    y = f(static_cast<double>(a) - x);
    x = n;
    return pt;
}

void PickoverGenerator::initialise(const SeedRow& seed) {
    a = 2 * static_cast<double>(seed.r(0)) + 2.2;
    b = 5 * static_cast<double>(seed.r(1));
    c = 2 * static_cast<double>(seed.r(2)) - 1;
    d = -2.01 - seed.r(3);
    e = 1;
    x = y = z = 0;
}

FractalPoint PickoverGenerator::point(const SeedRow&) {
    // Both new values use the old x, y and z, and z is updated from the old x before x changes.
    const double nx = std::sin(a * y) - z * std::cos(b * x);
    const double ny = z * std::sin(c * x) - std::cos(d * y);
    z = e * std::sin(x);
    x = nx;
    y = ny;
    FractalPoint pt;
    // Unlike Mira, the pixel comes from the state after the step.
    pt.x = mapCoordinate(32 * x + 64, pt);
    pt.y = mapCoordinate(32 * y + 64, pt);
    return pt;
}

void HopalongGenerator::initialise(const SeedRow& seed) {
    a = f(6.0 * seed.r(1) - 3.0);
    sa = f(std::sin(static_cast<double>(a)));
    ca = f(std::cos(static_cast<double>(a)));
    x = y = 0;
    m = 6.4f;
}

FractalPoint HopalongGenerator::point(const SeedRow&) {
    // g is +1 for x >= 0, so unlike sgn a zero x counts as positive.
    const double g = x < 0 ? -1 : 1;
    const float nx = f(y - g * std::sqrt(std::fabs(static_cast<double>(sa) * x - ca)));
    const float ny = f(static_cast<double>(a) - x);
    // Past the bound a value folds to its whole part's remainder by nearest(m) = 6, sign kept.
    const double fold = basic::roundHalfEven(m);
    // Example: 8.7 exceeds 6.4, rounds to 9 and folds to fmod(9, 6) = 3; -13.2 rounds to -13 and
    // folds to -1.
    const auto folded = [&](float v) { return std::fabs(v) <= m ? v : f(std::fmod(basic::roundHalfEven(v), fold)); };
    x = folded(nx);
    y = folded(ny);
    FractalPoint pt;
    pt.x = mapCoordinate(12.0 * x + 60.0, pt);
    pt.y = mapCoordinate(12.0 * y + 60.0, pt);
    return pt;
}

void IkedaGenerator::initialise(const SeedRow& seed) {
    k = seed.r(1);
    u = f(seed.r(2) / 10.0 + 0.9);
    p = f(28.0 * seed.r(3));
    a = 1;
    x = y = 0.1f;
}

FractalPoint IkedaGenerator::point(const SeedRow&) {
    FractalPoint pt;
    pt.x = mapCoordinate(33.3 * x + 44, pt);
    pt.y = mapCoordinate(33.3 * y + 54, pt);
    const double xd = x, yd = y;
    // t = k - p / (1 + x^2 + y^2), the rotation angle for this step.
    const float t = f(k - p / (1 + xd * xd + yd * yd));
    const float sn = f(std::sin(static_cast<double>(t)));
    const float cs = f(std::cos(static_cast<double>(t)));
    // The new x is held in nx because y must still be computed from the old x and y.
    const float nx = f(a + u * (xd * cs - yd * sn));
    y = f(u * (xd * sn + yd * cs));
    x = nx;
    return pt;
}

void IvanovGenerator::initialise(const SeedRow& seed) {
    x = f(8.0 * seed.r(7) + 4.0);
    y = f(4.0 * seed.r(8) + 2.0);
    a = seed.r(9);
    n = f(9.0 * seed.r(10) + 4.5);
    v = f(2.0 * seed.r(11));
    // (pi / 2) * 4 is 2 pi, so theta = 2 pi / n.
    const float theta = f((3.14159265358979 / 2) * 4 / n);
    sTheta = f(std::sin(static_cast<double>(theta)));
    cTheta = f(std::cos(static_cast<double>(theta)));
}

FractalPoint IvanovGenerator::point(const SeedRow&) {
    FractalPoint pt;
    pt.x = mapCoordinate(6.1 * x + 62, pt);
    pt.y = mapCoordinate(6.1 * y + 62, pt);
    // v still holds the previous step's new y here.
    const float u = f(std::fabs(std::sin(static_cast<double>(v))) * a + x);
    const float nx = f(static_cast<double>(u) * cTheta + static_cast<double>(y) * sTheta);
    v = f(-static_cast<double>(u) * sTheta + static_cast<double>(cTheta) * y);
    x = nx;
    y = v;
    return pt;
}

void JuliaGenerator::initialise(const SeedRow& seed) {
    cx = f(2.0 * seed.r(1) - 1.0);
    cy = f(2.0 * seed.r(2) - 1.0);
    x = 0.25f;
    y = 0;
}

FractalPoint JuliaGenerator::point(const SeedRow& seed) {
    FractalPoint pt;
    pt.x = mapCoordinate(64.0 * x + 60.0, pt);
    pt.y = mapCoordinate(64.0 * y + 60.0, pt);
    // w = z - c, whose square root is taken below.
    wx = f(static_cast<double>(x) - cx);
    wy = f(static_cast<double>(y) - cy);
    const double rho = std::sqrt(static_cast<double>(wx) * wx + static_cast<double>(wy) * wy);
    // The root's larger component is taken from rho plus |wx| and the other by division, avoiding
    // cancellation. Example: w = (-4, 0) gives rho 4, y = 2 and x = 0, so the root is 2i.
    if (wx > 0) {
        x = f(std::sqrt((rho + wx) / 2));
        y = f(wy / (2.0 * x));
    } else if (wx < 0) {
        y = f(std::sqrt((rho - wx) / 2));
        if (wy < 0) y = -y;
        x = f(wy / (2.0 * y));
    } else {
        x = f(std::sqrt(std::fabs(static_cast<double>(wy)) / 2));
        y = x > 0 ? f(wy / (2.0 * x)) : 0.0f;
    }
    // Either root is a preimage; the table picks one.
    q = static_cast<std::int16_t>((q + 1) % kRandomTableSize);
    if (seed.at(q) > 0.5) {
        x = -x;
        y = -y;
    }
    return pt;
}

// Uses T_n = 2x T_(n-1) - T_(n-2). Degrees 1 and 2 are returned directly, and degree 3 is returned
// as 4x^3 - 3x without entering the loop.
float ChebychevGenerator::Tn(int degree, float x) {
    const double xd = x;
    if (degree == 1) return x;
    float lower = x;
    float t = f(2 * xd * x - 1.0);
    if (degree == 2) return t;
    float upper = f(4.0 * xd * xd * xd - 3.0 * xd);
    lower = t;
    for (int n = 4; n <= degree; ++n) {
        const float next = f(2 * xd * upper - lower);
        lower = upper;
        upper = next;
    }
    return upper;
}

// Each call advances q and scales the table entry, moved from t to 2t - 1, by v.
float ChebychevGenerator::R(const SeedRow& seed, double v) {
    q = static_cast<std::int16_t>((q + 1) % kRandomTableSize);
    return f((2.0 * seed.at(q) - 1) * v);
}

void ChebychevGenerator::initialise(const SeedRow& seed) {
    d = basic::toInteger(10.0 * seed.r(0) + 1.0);
    k = f(0.2 * seed.r(1));
    N = basic::toInteger(24.0 * seed.r(3) + 1.0);
    for (int j = 1; j <= N; ++j) {
        A[j] = R(seed, 1);
        B[j] = R(seed, 1);
    }
    // With i at 0, the first point moves entry 1.
    i = 0;
}

FractalPoint ChebychevGenerator::point(const SeedRow& seed) {
    // Entries 1..N are moved in turn, one per point.
    if (++i > N) i = 1;
    const float x = A[i], y = B[i];
    // Both updates use the old pair x, y.
    A[i] = f(x - k * std::sin(static_cast<double>(Tn(d, y))));
    B[i] = f(y + k * std::sin(static_cast<double>(Tn(d, x))));
    // An entry that leaves [-1, 1] is replaced by a fresh table value.
    if (std::fabs(A[i]) > 1) A[i] = R(seed, 1);
    if (std::fabs(B[i]) > 1) B[i] = R(seed, 1);
    FractalPoint pt;
    pt.x = mapCoordinate(63.0 * A[i] + 64.0, pt);
    pt.y = mapCoordinate(64.0 * B[i] + 64.0, pt);
    return pt;
}

void LorenzGenerator::initialise(const SeedRow& seed) {
    // V picks the view: 0 plots x against y, 1 plots x against z, and any other value plots z
    // against y.
    V = static_cast<std::int16_t>(seed.s % 3);
    c = 0;
    sigma = 10;
    beta = f(8.0 / 3);
    rho = 28;
    h = 0.003f;
    // On the first start y and z are still 0, so x = 0.1 keeps the state off the origin, which is
    // a fixed point.
    x = 0.1f;
}

FractalPoint LorenzGenerator::point(const SeedRow&) {
    const double xd = x, yd = y, zd = z;
    // Euler step: all three use the old values xd, yd and zd.
    x = f((static_cast<double>(sigma) * h) * (yd - xd) + xd);
    y = f(((rho - zd) * xd - yd) * h + yd);
    z = f((yd * xd - beta * zd) * h + zd);
    FractalPoint pt;
    switch (V) {
    case 0:
        pt.x = mapCoordinate(3.1 * x + 60, pt);
        pt.y = mapCoordinate(2.3 * y + 60, pt);
        break;
    case 1:
        pt.x = mapCoordinate(3.1 * x + 60, pt);
        pt.y = mapCoordinate(2.5 * z, pt);
        break;
    default:
        pt.x = mapCoordinate(2.7 * z - 6, pt);
        pt.y = mapCoordinate(2.3 * y + 60, pt);
        break;
    }
    // Every 128th point yields, which ends a free-run batch because Batch is 0.
    if (++c > 127) {
        c = 0;
        pt.yields = true;
    }
    return pt;
}

}  // namespace veltmark
