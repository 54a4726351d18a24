/*
 * Turns mouse positions over a row of knob cells into knob values from the angle of the pointer
 * around the knob's centre.
 */
#include "modules/steps/FillKnob.h"

#include <cmath>

#include "engine/BasicMath.h"

namespace veltmark {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kStepsPerRadian = 20.212677;  // 127 steps a turn

double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace

float KnobAngle(double dx, double dy) {
    // A tiny dy stands in for zero, so |dx| / |dy| never divides by zero.
    if (dy == 0) dy = 0.000000001;
    return basic::toSingle((std::atan(std::fabs(dx) / std::fabs(dy)) * sign(dx) - kPi / 2) * sign(dy));
}

std::int16_t KnobValueFromMouse(float x, float y, int column) {
    const float centre = kKnobSize / 2.0f;
    const float dx = x - static_cast<float>(kKnobSize * column) - centre;
    const float dy = y - centre;
    const std::int16_t c = basic::toInteger((kPi - KnobAngle(dx, dy)) * kStepsPerRadian);
    // The mask keeps the result within 0..127, wrapping a turn past the top back to 0.
    return static_cast<std::int16_t>((c + 160) & 127);
}

}  // namespace veltmark
