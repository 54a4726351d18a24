#pragma once
#include <cstdint>

namespace veltmark {

// The version of this program: shown in the caption and the About box, and written into every module file.
inline constexpr std::int16_t kVersionMajor = 3;
inline constexpr std::int16_t kVersionMinor = 1;
inline constexpr std::int16_t kVersionRevision = 0;
// The program's title: window captions, message boxes, the settings' application name.
inline constexpr const char* kProgramTitle = "Veltmark";

}  // namespace veltmark
