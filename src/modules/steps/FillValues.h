#pragma once
#include <array>
#include <cstdint>

namespace veltmark {

inline constexpr int kFillValues = 128;

// The fill editor's 128 values, as the hand-over, the undo ring, the buffers and the files hold them.
// Bytes: most commands keep them to 0..127, but files and a few operations can leave higher ones.
using FillValues = std::array<std::uint8_t, kFillValues>;

}  // namespace veltmark
