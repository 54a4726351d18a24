#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace veltmark {

// Note lengths in ticks (24 to a quarter note), by duration code. Codes 110 and up have no divider; the
// modules that use them give them a meaning of their own.
inline constexpr int kDurationCodes = 110;
inline constexpr int kTicksPerQuarter = 24;
inline constexpr int kTicksPerWhole = 96;

inline constexpr std::array<std::int16_t, kDurationCodes> kDurationTicks = [] {
    std::array<std::int16_t, kDurationCodes> ticks{};
    ticks[0] = 12;
    ticks[1] = 24;
    for (int code = 2; code <= 96; ++code) ticks[code] = static_cast<std::int16_t>(code);
    constexpr std::int16_t kLong[] = {128, 144, 192, 256, 288, 384, 512, 576, 768, 1024, 1152, 1536, 2048};
    for (int i = 0; i < 13; ++i) ticks[97 + i] = kLong[i];
    return ticks;
}();

// The note-length menu of the note-length modules: "t" a triplet, "d" a dotted length.
struct DurationMenuEntry {
    std::string_view name;
    std::int16_t code;
};

inline constexpr int kDurationMenuSize = 31;
inline constexpr std::array<DurationMenuEntry, kDurationMenuSize> kDurationMenu = {{
    {"t 32nd", 2},   {"  32nd", 3},  {"d 32nd", 4},   {"t 16th", 4},  {"  16th", 6},  {"d 16th", 9},
    {"t 8th", 8},    {"  8th", 12},  {"d 8th", 18},   {"t 4th", 16},  {"  4th", 24},  {"d 4th", 36},
    {"t Half", 32},  {"  Half", 48}, {"d Half", 72},  {"t Whole", 64}, {"  Whl", 96}, {"d Whole", 98},
    {"t Dbl", 97},   {"  Dbl", 99},  {"d Dbl", 101},  {"t Quad", 100}, {"  Quad", 102}, {"d Quad", 104},
    {"t Bar", 103},  {"  Bar", 105}, {"d Bar", 107},  {"t 2Bar", 106}, {"  2Bar", 108}, {"   BFN", 109},
    {" Turbo", 126},
}};

// The first 30 menu entries by ascending length; of two equal lengths the triplet comes first.
inline constexpr std::array<std::int16_t, kDurationMenuSize - 1> kDurationMenuOrder = {
    0, 1, 3, 2, 4, 6, 5, 7, 9, 8, 10, 12, 11, 13, 15, 14, 16, 18, 17, 19, 21, 20, 22, 24, 23, 25, 27, 26, 28, 29};

inline constexpr std::array<std::string_view, 12> kNoteNames = {"Cn", "C#", "Dn", "D#", "En", "Fn",
                                                                "F#", "Gn", "G#", "An", "A#", "Bn"};

}  // namespace veltmark
