#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

// A 128 x 128 picture frame in memory, black when cleared, drawn one pixel at a time with a pen that
// either sets its colour or XORs it into the pixel (so a point drawn twice is gone again). The window
// paints it; the clock thread only draws into it.
class Raster128 {
public:
    static constexpr int kSide = 128;
    static constexpr std::int32_t kCyan = 16776960;
    enum class PenMode : std::uint8_t { Copy, Xor };

    std::int32_t PenColour = kCyan;
    PenMode Pen = PenMode::Xor;

    void clear() {
        Pixels.fill(0);
        ++Changes;
    }
    void draw(int x, int y) {
        std::int32_t& p = Pixels[y * kSide + x];
        p = Pen == PenMode::Xor ? p ^ PenColour : PenColour;
        ++Changes;
    }
    std::int32_t pixel(int x, int y) const { return Pixels[y * kSide + x]; }

    // The binary raster operations 1..16 on a 24-bit pen colour and the colour under it: bit
    // (pen bit * 2 + colour bit) of mode - 1 gives each bit of the result, so 1 is black, 7 XORs the
    // pen, 11 keeps the colour, 13 sets the pen and 16 is white.
    static constexpr int kCopyPen = 13;
    static constexpr std::int32_t combine(int mode, std::int32_t pen, std::int32_t under) {
        const int bits = mode - 1;
        std::int32_t out = 0;
        if (bits & 1) out |= ~pen & ~under;
        if (bits & 2) out |= ~pen & under;
        if (bits & 4) out |= pen & ~under;
        if (bits & 8) out |= pen & under;
        return out & 0xFFFFFF;
    }

    std::array<std::int32_t, kSide * kSide> Pixels{};  // colour of (x, y) at y * 128 + x
    std::uint32_t Changes = 0;  // counts every change, so a painter can tell a frame it has already shown
};

}  // namespace veltmark
