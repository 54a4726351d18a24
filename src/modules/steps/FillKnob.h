#pragma once
#include <cstdint>

namespace veltmark {

inline constexpr int kKnobSize = 345;  // the side of one knob cell in twips, the unit of knob mouse positions

// The angle of a point around a knob's centre: (atan(|dx| / |dy|) * sgn(dx) - pi/2) * sgn(dy), in single
// precision; a dy of 0 counts as 0.000000001.
float KnobAngle(double dx, double dy);
// The value 0..127 that the mouse at (x, y) twips gives knob `column` of a strip of knobs in one row:
// growing clockwise around the centre, 31 straight left, 64 up, 95 right, 127 straight down.
std::int16_t KnobValueFromMouse(float x, float y, int column);

}  // namespace veltmark
