#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

// The last point of each Fractal instance, by instance index, as Frac Out reads it: whole numbers 0..127,
// 0 while its Reset holds. Deleting an instance or clearing the patch leaves its point in place.
struct FractalPoints {
    std::array<float, 128> FractalX{};
    std::array<float, 128> FractalY{};
};

// The picture last released from a Fractal's frame, or filled by an Image panel, as 15-bit colours with
// pixel (x, y) at y * 128 + x. Shared by every instance of both types; empty until the first fill.
struct ImageClipboard {
    static constexpr int kSide = 128;

    std::array<std::int16_t, kSide * kSide> Pixels{};
    bool Full = false;
};

}  // namespace veltmark
