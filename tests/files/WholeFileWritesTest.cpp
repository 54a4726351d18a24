#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FilesSupport.h"
#include "engine/FloatingSliderControls.h"
#include "files/AuxFiles.h"
#include "files/PatchWriter.h"
#include "modules/steps/FillSeqFile.h"
#include "modules/steps/HSortTable.h"
#include "platform/ExternalPlayers.h"
#include "platform/MidiFileWriter.h"

namespace veltmark {
namespace {

// A file that is written in place changes under every hard link to it; one written as a new file and
// renamed over the old leaves the old one, still reachable through the link, as it was. Only the second
// survives a full disk or a kill in the middle of a write.
TEST(WholeFileWrites, EveryWriterReplacesTheOldFileInsteadOfRewritingIt) {
    test::ScratchFolder folder;
    Engine engine;
    std::string error;
    const std::filesystem::path recording = folder / "recorded.mid";
    ASSERT_TRUE(MidiFileWriter().save(recording.string(), error)) << error;

    const struct {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    } writers[] = {
        {"module file",
         [&](const std::filesystem::path& p) {
             engine.utilities.PatchFileName = p.string();
             return SavePatch(engine);
         }},
        {"table file", [&](const std::filesystem::path& p) { return writeTableFile(p, engine.tables.Tables); }},
        {"label file", [](const std::filesystem::path& p) { return WriteLabelFile(p, {"Cutoff"}); }},
        {"harmonic sort keys",
         [](const std::filesystem::path& p) { return SaveHSortFile(HSortTable(), QString::fromStdString(p.string())); }},
        {"sequence file",
         [](const std::filesystem::path& p) { return SaveSeqFile(QString::fromStdString(p.string()), {}, false); }},
        {"sequence file, appended",
         [](const std::filesystem::path& p) { return SaveSeqFile(QString::fromStdString(p.string()), {}, true); }},
        {"recording",
         [&](const std::filesystem::path& p) { return MidiFileWriter().save(p.string(), error); }},
        {"copy of the recording",
         [&](const std::filesystem::path& p) {
             return CopyRecordedFile(QString::fromStdString(recording.string()), QString::fromStdString(p.string()));
         }},
    };
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    int n = 0;
    for (const auto& w : writers) {
        const std::filesystem::path path = folder / ("file" + std::to_string(++n));
        const std::filesystem::path link = folder / ("link" + std::to_string(n));
        test::writeBytes(path, old);
        std::filesystem::create_hard_link(path, link);
        ASSERT_TRUE(w.write(path)) << w.name;
        EXPECT_EQ(test::readBytes(link), old) << w.name;
        EXPECT_NE(test::readBytes(path), old) << w.name;
    }
    const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    EXPECT_EQ(entries, 1 + 2 * n) << "no temporary file left behind";
}

}  // namespace
}  // namespace veltmark
