#pragma once
// Where a slider sequencer's bars lie on its panel and how a pointer position reads as a stage and a
// value. Kept apart from the panel so that the arithmetic, whose single-precision rounding decides which
// row gives the top value, is tested without a window.
#include <cmath>
#include <cstdint>
#include <optional>

namespace veltmark::slide_geometry {

// In pixels of the panel's client area.
inline constexpr int kFirstColumn = 85;   // the left edge of stage 0's column
inline constexpr int kTop = 12;           // the drawing area's rows
inline constexpr int kBottom = 78;
inline constexpr int kBarBase = 77;       // every bar stands on this row
inline constexpr int kFullBar = 64;       // the height of a bar at or above the scale limit
inline constexpr int kHeight = 86;
inline constexpr int kDefaultLimit = 36;  // the scale limit of a new instance

constexpr int width(int stages, int pitch) { return kFirstColumn + stages * pitch; }
constexpr int columnLeft(int stage, int pitch) { return kFirstColumn + stage * pitch; }

// Pixels per value unit, in single precision as the bars and the hit test use it.
inline float barScale(int limit) { return static_cast<float>(64.0 / limit); }

// The height of the bar of `value`, capped at a full bar.
inline int barHeight(int value, int limit) {
    const double h = std::nearbyint(static_cast<double>(static_cast<float>(value)) * barScale(limit));
    return h > kFullBar ? kFullBar : static_cast<int>(h);
}

// The stage of the column under x, unlimited.
inline int stageAt(double x, int pitch) { return static_cast<int>(std::floor((x - kFirstColumn) / pitch)); }

// The value under row y, unlimited: near the top it can pass the limit, even 127.
inline int valueAt(double y, int limit) {
    return static_cast<int>(std::floor((kBottom - y) / static_cast<double>(barScale(limit))));
}

struct Hit {
    int stage;
    int value;
};

// The stage and value under a point of the drawing area; nothing outside it. Column 85, the left edge of
// stage 0's column, lies outside.
inline std::optional<Hit> HitTest(double x, double y, int stages, int pitch, int limit) {
    if (y > kBottom || y < kTop || x < kFirstColumn + 1 || x > width(stages, pitch) - 1) return std::nullopt;
    return Hit{stageAt(x, pitch), valueAt(y, limit)};
}

}  // namespace veltmark::slide_geometry
