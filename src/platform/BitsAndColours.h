#pragma once
#include <algorithm>
#include <cstdint>

// Bit and colour operations of the picture and colour code. A colour is red + 256 green + 65536 blue.
namespace veltmark {

// Shifts of a 32-bit value; the right shift is logical (zeros come in from the left). A count of 32 or
// more shifts everything out; a negative count shifts nothing.
constexpr std::int32_t ShiftLeft32(std::int32_t value, int n) {
    if (n < 0) return value;
    return n >= 32 ? 0 : static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << n);
}
constexpr std::int32_t ShiftRight32(std::int32_t value, int n) {
    if (n < 0) return value;
    return n >= 32 ? 0 : static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> n);
}

// Byte n of a 32-bit value, 0 the lowest; 0 for an n outside 0..3.
constexpr std::uint8_t ByteOf(std::int32_t value, int n) {
    if (n < 0 || n > 3) return 0;
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * n));
}

// The grey level 0..255 of a colour: its luma, 0.299 red + 0.587 green + 0.114 blue, rounded.
constexpr std::int32_t GreyLevel(std::int32_t colour) {
    const int r = ByteOf(colour, 0), g = ByteOf(colour, 1), b = ByteOf(colour, 2);
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

// A colour as cyan, magenta, yellow and black, 0..255 each, in bytes 0..3. Black is 255 less the
// brightest channel; each colour is what is left of its channel's lack, scaled to the room black leaves,
// rounded. Pure black is black alone.
constexpr std::int32_t RgbToCmyk(std::int32_t colour) {
    const int r = ByteOf(colour, 0), g = ByteOf(colour, 1), b = ByteOf(colour, 2);
    const int k = 255 - std::max({r, g, b});
    if (k == 255) return static_cast<std::int32_t>(255u << 24);
    const int room = 255 - k;
    const auto part = [&](int channel) { return ((255 - channel - k) * 255 + room / 2) / room; };
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(part(r)) | static_cast<std::uint32_t>(part(g)) << 8 |
                                     static_cast<std::uint32_t>(part(b)) << 16 | static_cast<std::uint32_t>(k) << 24);
}

}  // namespace veltmark
