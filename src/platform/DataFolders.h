#pragma once
#include <filesystem>

namespace veltmark {

// Where the program finds the files it ships (default tables, name lists, help) and where it keeps files
// of its own making. The program folder is never written: defaults that the program saves go to the
// user's folder, which is looked at first when a default is read.
struct DataFolders {
    std::filesystem::path program;  // the shipped data folder
    std::filesystem::path user;     // the user's data folder; may not exist yet

    // The user's copy of a default file when there is one, else the shipped one.
    std::filesystem::path findDefault(const std::filesystem::path& name) const;

    // The folders of this installation: the shipped folder is $VELTMARK_DATA, else "share/veltmark" beside
    // the program's folder, else the source tree's data folder; the user's is $XDG_DATA_HOME/veltmark,
    // else ~/.local/share/veltmark.
    static DataFolders standard();
};

}  // namespace veltmark
