/*
 * Tests of SavePatch. The fixture builds an engine with one Delay type installed, a recording
 * observer for user messages, a scratch folder and the user name "Bob". Each test saves and then
 * checks three things: the bytes on disk against patchImage, the changed mark and the stamps in
 * utilities, and which files the folder holds. Failed saves must leave the old file, the changed
 * mark and an empty LastModifier, and report exactly one message. The last two tests cover how
 * snapshot 0, the current snapshot and the file hooks are handled around the write.
 */
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// A type whose record lists no fields for files: it cannot be saved.
struct BareRecord : ModuleRecordHead {};
// Its overrides do nothing, so a save that includes a BareInstance depends only on its empty
// record, which the failed-save test relies on.
class BareInstance final : public Instance<BareRecord> {
public:
    using Instance::Instance;
    void UpdateModule() override {}
    void PatchChange() override {}
    void PatchStore() override {}
};
using BareType = ModuleType<BareInstance>;

// Members initialise in declaration order, so engine must stay declared before delay, which
// installs its type into it.
struct WriterTest : ::testing::Test {
    Engine engine;
    test::RecordingObserver observer;
    test::ScratchFolder folder;
    test::SumType& delay = test::install<test::SumType>(engine, TypeId::Delay);

    WriterTest() {
        engine.setObserver(&observer);
        // A successful save copies this name into LastModifier, and a failed one leaves
        // LastModifier empty.
        engine.utilities.UserName = "Bob";
    }

    // Lists only file names, so a test can show that a save leaves nothing in the folder beside
    // its target.
    std::vector<std::string> filesInFolder() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(WriterTest, SavingWritesTheFileAndMarksThePatchSaved) {
    delay.Create();
    delay.at(0)->offset = 3;
    const auto path = folder / "song.vmp";
    engine.utilities.PatchFileName = path.string();
    // The patch must start out marked changed, otherwise the cleared mark after the save would
    // prove nothing.
    ASSERT_TRUE(engine.utilities.ChangedSinceSave);

    ASSERT_TRUE(SavePatch(engine));
    EXPECT_TRUE(observer.messages.empty());
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
    EXPECT_EQ(engine.utilities.LastModifier, "Bob");
    EXPECT_EQ(engine.utilities.FileVersion, 310);
    EXPECT_TRUE(engine.utilities.PatchAuthor.empty());
    // The live panel went into snapshot 0 before writing.
    EXPECT_EQ(engine.timers.SnapshotCount, 1);
    EXPECT_EQ(delay.Recs[0].Offset[0], 3);
    // The file holds exactly the engine's image, with nothing before or after it.
    EXPECT_EQ(test::readBytes(path), *patchImage(engine));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"song.vmp"});
}

TEST_F(WriterTest, SavingReplacesALongerFileWhole) {
    const auto path = folder / "song.vmp";
    // With no instances the image is just the header, so a size of PatchHeader::kBytes shows that
    // the 50000-byte file was cut down, not overwritten in place.
    test::writeBytes(path, std::vector<std::uint8_t>(50000, 0xEE));
    engine.utilities.PatchFileName = path.string();
    ASSERT_TRUE(SavePatch(engine));
    EXPECT_EQ(test::readBytes(path).size(), PatchHeader::kBytes);
}

TEST_F(WriterTest, APatchWithoutAFileNameIsSavedAsUnnamedInTheCurrentFolder) {
    // The working folder is process-wide, so it is restored before the ASSERT, which would
    // otherwise return early and leave later tests in the scratch folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const bool saved = SavePatch(engine);
    std::filesystem::current_path(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(engine.utilities.PatchFileName, "Unnamed.vx");
    EXPECT_TRUE(std::filesystem::exists(folder / "Unnamed.vx"));
}

TEST_F(WriterTest, AFailedSaveKeepsTheOldFileAndTheChangedMark) {
    const auto path = folder / "song.vmp";
    const std::vector<std::uint8_t> old(9000, 0x5A);
    test::writeBytes(path, old);
    engine.utilities.PatchFileName = path.string();
    // One instance of the record-less type makes the save fail after the old file already exists.
    test::install<BareType>(engine, TypeId::Strobe).Create();
    engine.utilities.SetModified(true);

    EXPECT_FALSE(SavePatch(engine));
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0], "Unable to save " + path.string());
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_TRUE(engine.utilities.LastModifier.empty());
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"song.vmp"});
}

TEST_F(WriterTest, AFolderThatCannotBeWrittenFailsWithOneMessage) {
    const auto path = folder / "no such folder" / "song.vmp";
    engine.utilities.PatchFileName = path.string();
    engine.utilities.SetModified(true);
    EXPECT_FALSE(SavePatch(engine));
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Unable to save " + path.string()});
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WriterTest, SavingKeepsTheCurrentSnapshotAfterStoringSnapshotZero) {
    delay.Create();
    // With three snapshots and snapshot 2 current, the save stores the live offset 5 into snapshot
    // 0, then recalls snapshot 2, bringing back 11.
    engine.timers.SnapshotCount = 3;
    engine.timers.CurrentSnapshot = 2;
    delay.at(0)->offset = 11;
    engine.modLists.PatchStoreAll();  // snapshot 2 holds 11
    delay.at(0)->offset = 5;           // live, not stored
    engine.utilities.PatchFileName = (folder / "s.vmp").string();
    ASSERT_TRUE(SavePatch(engine));
    EXPECT_EQ(delay.Recs[0].Offset[0], 5);
    EXPECT_EQ(engine.timers.CurrentSnapshot, 2);
    EXPECT_EQ(delay.at(0)->offset, 11);  // snapshot 2 recalled again
    EXPECT_EQ(engine.timers.SnapshotNames[0], "000 AutoSave");
}

// With both hooks set, each runs once, and SnapshotCount stays 0 instead of becoming 1. The tempo
// set inside gatherSettings appears in the written bytes, so the hook runs before the image is
// built.
TEST_F(WriterTest, TheSnapshotBarsHooksReplaceTheEnginesOwnSteps) {
    int stored = 0;
    int gathered = 0;
    engine.fileHooks.doPatchAuto = [&] { ++stored; };
    engine.fileHooks.gatherSettings = [&] {
        ++gathered;
        engine.timers.Tempo = 99;
    };
    const auto path = folder / "s.vmp";
    engine.utilities.PatchFileName = path.string();
    ASSERT_TRUE(SavePatch(engine));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(gathered, 1);
    EXPECT_EQ(engine.timers.SnapshotCount, 0);
    const std::vector<std::uint8_t> b = test::readBytes(path);
    EXPECT_EQ(b[6347], 99);
}

}  // namespace
}  // namespace veltmark
