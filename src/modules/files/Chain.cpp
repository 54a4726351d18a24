#include "modules/files/Chain.h"

#include <filesystem>

namespace veltmark {

void ChainInstance::chooseFile(const std::string* path) {
    ChainRecord& r = rec();
    if (path) {
        r.FileName = *path;
        r.FileTitle = std::filesystem::path(*path).filename().string();
    } else {
        r.FileName = kExitEntry;
        r.FileTitle = kExitEntry;
    }
    engine_.utilities.SetModified(true);
}

void ChainInstance::Form_Load() {
    ChainRecord& r = rec();
    if (r.FileName.empty()) {
        r.FileName = kExitEntry;
        r.FileTitle = kExitEntry;
    }
}

void ChainInstance::UpdateModule() {
    if (!strobe_.rises(input(kStrobe))) return;
    if (timers().TriggersOff || input(kSafety) == 0) return;
    // Only the exact entry ends the program; a file name differing from it in case is a file.
    const std::string& file = rec().FileName;
    engine_.observer().chainRequested(file == kExitEntry ? std::string_view{} : std::string_view(file));
}

}  // namespace veltmark
