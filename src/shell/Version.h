#pragma once

namespace veltmark {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 The Veltmark developers";
// The program's home page, shown in the About box and opened by Help > Visit Web Site.
inline constexpr const char* kHomePage = "https://veltmark.example/";

}  // namespace veltmark
