#pragma once
#include "engine/ProgramVersion.h"

namespace veltmark {

inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 The Veltmark developers";
// The program's home page, shown in the About box and opened by Help > Visit Web Site.
inline constexpr const char* kHomePage = "https://veltmark.example/";

}  // namespace veltmark
