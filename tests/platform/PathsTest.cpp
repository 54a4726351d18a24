/*
 * Checks the four path helpers against a table of paths in both separator styles. Each result is
 * compared as a std::string, and the path is streamed after a failure so the failing row is named.
 */
#include <gtest/gtest.h>

#include "platform/Paths.h"

namespace veltmark {
namespace {

TEST(Paths, HelpersSplitAtTheLastSeparatorAndTheFirstPoint) {
    const struct {
        const char* path;
        const char* dir;
        const char* file;
        const char* base;
        const char* stripped;
    } cases[] = {
        {"C:\\dir\\song.vmp", "C:\\dir\\", "song.vmp", "song", "C:\\dir\\song"},
        {"/home/u/song.vmp", "/home/u/", "song.vmp", "song", "/home/u/song"},
        {"song.vmp", "", "", "", "song"},
        {"/home/u/", "/home/u/", "", "", "/home/u/"},
        {"/x/a.b.vmp", "/x/", "a.b.vmp", "a", "/x/a"},
        {"/my.dir/a.vmp", "/my.dir/", "a.vmp", "a", "/my"},
    };
    // The last two rows show the split rules: the base name stops at the first point of the file
    // name ("a.b.vmp" gives "a"), while StripExtension cuts at the first point of the whole path,
    // so "/my.dir/a.vmp" gives "/my".
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(DirectoryOfPath(path).toStdString(), c.dir) << c.path;
        EXPECT_EQ(FileNameOfPath(path).toStdString(), c.file) << c.path;
        EXPECT_EQ(BaseNameOfPath(path).toStdString(), c.base) << c.path;
        EXPECT_EQ(StripExtension(path).toStdString(), c.stripped) << c.path;
    }
}

}  // namespace
}  // namespace veltmark
