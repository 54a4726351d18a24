#pragma once
#include <cstdint>
#include <string>

namespace veltmark {

// Module numbers (and bus addresses) of the fixed sources that the program itself writes.
namespace Source {
inline constexpr std::int16_t Off = 0;
inline constexpr std::int16_t On = 1;
inline constexpr std::int16_t Mid = 2;
inline constexpr std::int16_t Constant0 = 3;  // "~   0" .. "~ 127" hold 0..127 at 3..130
inline constexpr std::int16_t Begin = 131;
inline constexpr std::int16_t End = 132;
inline constexpr std::int16_t Page = 133;
inline constexpr std::int16_t KeyChar = 134;
inline constexpr std::int16_t KeyCtrl = 135;
inline constexpr std::int16_t KeyDown = 136;
inline constexpr std::int16_t Run = 137;
inline constexpr std::int16_t Stop = 138;
inline constexpr std::int16_t TLoad = 139;
inline constexpr std::int16_t TStart = 140;
inline constexpr std::int16_t Turbo = 141;
inline constexpr std::int16_t Whole = 142;
inline constexpr std::int16_t Slider1 = 143;  // "~ slider  1" .. "~ slider 16" at 143..158
}  // namespace Source

// Name of fixed source n (0..158).
std::string systemSourceName(int n);
// The value a reset writes to fixed source n.
std::uint8_t systemSourceResetValue(int n);

}  // namespace veltmark
