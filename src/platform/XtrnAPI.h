#pragma once
#include <filesystem>

// Facts about the system the program asks once at start-up.
namespace veltmark::XtrnAPI {

// Whether the program may keep its layout files (the fill editor's key file, the user-function editor's
// layout) in its data folder: true only when a file can be created there. An installed, read-only or
// shared folder answers false, and the program then never writes those files.
bool CheckProgramDrive(const std::filesystem::path& dataFolder);

}  // namespace veltmark::XtrnAPI
