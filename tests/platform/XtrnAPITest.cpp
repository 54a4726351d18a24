/*
 * Tests XtrnAPI::CheckProgramDrive, which says whether a folder can take new files. It must give
 * true for a writable folder, which it leaves empty. It must give false for a missing path, a
 * plain file, an empty path or a folder without write permission.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/XtrnAPI.h"

namespace veltmark {
namespace {

namespace fs = std::filesystem;

struct DataFolderTest : ::testing::Test {
    // The process id in the name keeps concurrent test runs from sharing a folder.
    fs::path folder = fs::temp_directory_path() / ("veltmark-data-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        // Full owner permissions are given back first, undoing the read-only test, before the
        // folder and its entries are removed.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
};

TEST_F(DataFolderTest, AWritableFolderMayHoldLayoutFilesAndTheCheckLeavesNothingBehind) {
    EXPECT_TRUE(XtrnAPI::CheckProgramDrive(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DataFolderTest, AMissingFolderOrAFileIsNotWritable) {
    EXPECT_FALSE(XtrnAPI::CheckProgramDrive(folder / "missing"));
    const fs::path file = folder / "file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(XtrnAPI::CheckProgramDrive(file));
    EXPECT_FALSE(XtrnAPI::CheckProgramDrive({}));
}

TEST_F(DataFolderTest, AReadOnlyFolderIsNotWritable) {
    EXPECT_FALSE(XtrnAPI::CheckProgramDrive("/proc"));  // refuses new files even to the superuser
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into folders without write permission";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(XtrnAPI::CheckProgramDrive(folder));
}

}  // namespace
}  // namespace veltmark
