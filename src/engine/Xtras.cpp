#include "engine/Xtras.h"

#include <cmath>

#include "engine/BasicMath.h"
#include "engine/ModLists.h"

namespace veltmark {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr float kStepsPerRadian = 20.212677f;  // 127 / (2 pi)

std::int32_t snapToGrid(std::int32_t twips) { return ((twips / 15 + 4) / 8) * 120; }

int sign(double v) { return (v > 0) - (v < 0); }

// Reads the dial around a fixed centre, in single precision as the knob pictures were laid out for:
// every difference and the angle are rounded to float, but the final product of two floats is kept
// exact, so that straight right gives 63.4999993 and thus 95, not 96.
std::int16_t dialValue(const Xtras::KnobCell& cell, float x, float y) {
    const auto cx0 = static_cast<std::int16_t>(Xtras::KnobSize * cell.KnobCol);
    const auto cy0 = static_cast<std::int16_t>(cell.KnobRow * Xtras::KnobSize);
    const float dx = (x - static_cast<float>(cx0)) - cell.KnobCentreX;
    const float dy = (y - static_cast<float>(cy0)) - cell.KnobCentreY;
    const float a = Xtras::KnobAngle(dx, dy);
    const auto v = static_cast<float>(kPi - static_cast<double>(a));
    const double raw = static_cast<double>(v) * static_cast<double>(kStepsPerRadian);
    return Xtras::WrapKnobValue(basic::toInteger(raw));
}

}  // namespace

std::int32_t Xtras::SnapLeftToGrid(std::int32_t twips) { return snapToGrid(twips); }

std::int32_t Xtras::SnapTopToGrid(std::int32_t twips) { return snapToGrid(twips); }

std::int16_t Xtras::WrapKnobValue(std::int16_t x) { return static_cast<std::int16_t>(basic::wrap16(x + 160) & 127); }

float Xtras::KnobAngle(double dx, double dy) {
    if (dy == 0) dy = 1e-9;
    return static_cast<float>(sign(dy) * (sign(dx) * std::atan(std::fabs(dx) / std::fabs(dy)) - kPi / 2));
}

std::int16_t Xtras::KnobValueFromMouse(KnobCell& cell, float x, float y) {
    cell.KnobCentreX = cell.KnobCentreY = static_cast<float>(KnobSize) / 2;
    return dialValue(cell, x, y);
}

std::int16_t Xtras::KnobValueFromMouseRow0(KnobCell& cell, float x, float y) {
    cell.KnobRow = 0;
    return KnobValueFromMouse(cell, x, y);
}

std::int16_t Xtras::KnobValueFromDrag(const KnobCell& cell, float x, float y) { return dialValue(cell, x, y); }

std::optional<std::int16_t> Xtras::EdgePageFor(const ModLists& lists, std::int32_t left, std::int32_t top,
                                               std::int32_t width, std::int32_t height) {
    enum { North, East, South, West };
    if (left < 0) return lists.EdgePages[West];
    if (top < 0) return lists.EdgePages[North];
    // Reaching the edge is enough: a panel flush with the right edge flips.
    if (left + width >= lists.EdgeRight) return lists.EdgePages[East];
    if (top + height >= lists.EdgeBottom) return lists.EdgePages[South];
    return std::nullopt;
}

}  // namespace veltmark
