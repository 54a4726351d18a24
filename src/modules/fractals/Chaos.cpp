#include "modules/fractals/Chaos.h"

#include <algorithm>
#include <cmath>

#include "engine/BasicMath.h"

namespace veltmark {

void ChaosInstance::UpdateModule() {
    if (input(kReset) != 0) ResetPending = true;
    if (input(kClock) == 0) {
        ArmedFlag = true;
        return;
    }
    // The seed picks a row of the table, so a value above 127 keeps to its low seven bits.
    const int seed = input(kSeed) & 127;
    if (!ArmedFlag && !ResetPending) return;
    float v = 0;
    switch (chosen()) {
    case kBurtShift: v = BurtShiftStep(seed); break;
    case kBifurcation: v = BifurcationStep(seed); break;
    default: v = HenonStep(seed); break;
    }
    const int p = basic::toInteger(static_cast<double>(input(kScale)) * v);
    send(static_cast<std::uint8_t>(std::min(p + input(kOffset), 127)));
    ArmedFlag = false;
    ResetPending = false;
}

float ChaosInstance::BurtShiftStep(int seed) {
    BurtShiftState& s = Burt;
    if (seed != s.maskSeed || !s.initialised) {
        for (int n = 0; n < 4; ++n) s.M[n] = 1 << basic::toInteger(15.0 * T(seed * 128 + 2 + n));
        s.maskSeed = static_cast<std::int16_t>(seed);
    }
    if (ResetPending || !s.initialised) {
        s.b = {true, false, true, false};
        s.R = 0;
        s.k = 0;
        s.initialised = true;
    }
    const float v = static_cast<float>((s.R & 65535) / 65535.0);
    s.R = basic::divideHalfEven(s.R, 2);
    if (s.b[3]) s.R |= 32768;
    bool previous = s.b[3];
    for (int n = 0; n < 4; ++n) previous = s.b[n] = ((s.R & s.M[n]) != 0) != previous;
    // An empty or full register would stay so: it is reloaded from the seed's row.
    if (s.R == 0 || s.R == 65535) {
        s.R = basic::toLong(T(seed * 128 + s.k) * 65535.0);
        s.k = static_cast<std::int16_t>((s.k + 1) & 127);
    }
    return v;
}

float ChaosInstance::BifurcationStep(int seed) {
    BifurcationState& s = Bifurcation;
    if (seed != s.lastSeed) {
        s.r = 3 + T(seed * 128 + 4);
        s.savedX[s.lastSeed] = s.x;
        s.x = s.savedX[seed];
        s.lastSeed = static_cast<std::int16_t>(seed);
    }
    if (ResetPending || s.x == 0) {
        s.r = 3 + T(seed * 128 + 4);
        s.x = T(seed * 128 + 5);
        s.savedX[seed] = s.x;
    }
    s.x = (s.r * s.x) * (1 - s.x);
    return static_cast<float>(s.x);
}

void ChaosInstance::HenonStart(int seed) {
    HenonPoint& p = Henon.p;
    Henon.j = 0;
    if (seed != 0) {
        p = {.X = T(seed * 128 + 2),
             .Y = T(seed * 128 + 1),
             .A = static_cast<float>(T(seed * 128 + 3) - 1.4),
             .B = T(seed * 128 + 4)};
    } else {
        p = {.X = 0.189406335f, .Y = 0.631354451f, .A = -1.4f, .B = 0.3f};
    }
}

float ChaosInstance::HenonStep(int seed) {
    HenonState& s = Henon;
    HenonPoint& p = s.p;
    if (seed != s.lastSeed) {
        s.saved[s.lastSeed] = p;
        p = s.saved[seed];
        s.lastSeed = static_cast<std::int16_t>(seed);
    }
    if (ResetPending || p.X == 0) HenonStart(seed);
    // Negative, tiny and huge points are pulled in by a random factor before they run away.
    if (!(p.X >= 1.4e-40f && p.X <= 3.4e30f)) {
        const double t = T(s.j);
        p.X = static_cast<float>(t * p.X * 0.5);
        p.Y = static_cast<float>(t * p.Y);
        s.j = static_cast<std::int16_t>((s.j + 1) % kRandomTableSize);
    }
    // A point that left the numbers altogether would stay lost: the map starts again from the seed.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) HenonStart(seed);
    const float next = static_cast<float>(static_cast<double>(p.Y) * p.B + (static_cast<double>(p.A) * p.X * p.X + 1));
    p.Y = p.X;
    p.X = next;
    const double a = std::fabs(static_cast<double>(p.X));
    return std::isfinite(a) ? static_cast<float>(a - std::floor(a)) : 0.0f;
}

}  // namespace veltmark
