/*
 * Finds the shipped data folder and the user's data folder from environment variables and the
 * program's own location, and picks the user's copy of a default file over the shipped one.
 */
#include "platform/DataFolders.h"

#include <cstdlib>
#include <system_error>

namespace veltmark {
namespace {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path DataFolders::findDefault(const std::filesystem::path& name) const {
    std::error_code ec;
    // An error while checking counts as no user copy.
    if (!user.empty() && std::filesystem::exists(user / name, ec)) return user / name;
    return program / name;
}

DataFolders DataFolders::standard() {
    DataFolders folders;
    folders.program = fromEnvironment("VELTMARK_DATA");
    if (folders.program.empty()) {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // For a program at /usr/bin/veltmark this gives /usr/share/veltmark.
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "veltmark";
        // When the link cannot be read or that folder is missing, the source tree's data folder is
        // used.
        folders.program = !ec && isFolder(installed) ? installed : std::filesystem::path(VELTMARK_SOURCE_DATA);
    }
    const std::filesystem::path xdg = fromEnvironment("XDG_DATA_HOME");
    const std::filesystem::path home = fromEnvironment("HOME");
    // With neither variable set, user stays empty and findDefault then looks only in the shipped
    // folder.
    if (!xdg.empty())
        folders.user = xdg / "veltmark";
    else if (!home.empty())
        folders.user = home / ".local" / "share" / "veltmark";
    return folders;
}

}  // namespace veltmark
