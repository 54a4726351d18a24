/*
 * Drives whole patch images through loadPatchImage and LoadPatch and back through patchImage. It
 * checks that loads are stable, that records of obsolete or unbuilt types are dropped or carried
 * as the section order demands, that damaged or truncated files are refused and leave an empty
 * patch, and that header settings reach the engine. The fixture installs test types in the Delay
 * and Value slots, and buildPatch fills them with connections stored in two snapshots; most tests
 * start from its image. The helpers rewrite only an image's header or splice hand-shaped records
 * between its real sections, which relies on the sections lying in patchSectionOrder.
 */
#include <gtest/gtest.h>

#include "FilesSupport.h"
#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "files/UnbuiltRecords.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::LevelType;
using test::SumType;

// An engine with a math-like type in the Delay slot and a value-like one in the Value slot, whose records
// have those slots' layouts; every other type is not built.
struct ReaderTest : ::testing::Test {
    Engine engine;
    test::RecordingObserver observer;
    test::ScratchFolder folder;
    // Registers the test type in the engine's Delay slot, so its records are read and written in
    // that slot's layout.
    SumType& delay = test::install<SumType>(engine, TypeId::Delay);
    LevelType& value = test::install<LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;

    // Routes showMessage to the recorder, so tests can check the text shown on a refused load.
    ReaderTest() { engine.setObserver(&observer); }

    // Gives a source's index in the sorted name list, the form connect takes; findSorted gives -1
    // for an absent name.
    std::int16_t position(const std::string& name) { return static_cast<std::int16_t>(lists.findSorted(name)); }

    // Two values and three delays, the middle delay deleted, connections in two snapshots.
    void buildPatch() {
        value.Create();
        value.Create();
        value.at(1)->level = 77;
        delay.Create();
        delay.Create();
        delay.Create();
        // Unloading the middle delay leaves a free slot between two live ones, which the
        // deleted-instance test relies on.
        delay.Unload(1);
        delay.at(0)->connect(0, position("Val-2"));
        delay.at(2)->connect(1, position("Delay-1"));
        delay.at(2)->offset = 9;
        engine.timers.SnapshotCount = 2;
        // Stores the live wiring into snapshot 0 and then into snapshot 1, so both snapshots hold
        // the same connections before the current snapshot is set back to 1.
        for (int s = 0; s < 2; ++s) {
            engine.timers.CurrentSnapshot = static_cast<std::int16_t>(s);
            lists.PatchStoreAll();
        }
        engine.timers.SnapshotNames[0] = "000 AutoSave";
        engine.timers.CurrentSnapshot = 1;
    }

    std::vector<std::uint8_t> image() { return *patchImage(engine); }

    void expectEmptyPatch() {
        EXPECT_FALSE(delay.HasInstances());
        EXPECT_FALSE(value.HasInstances());
        // An empty patch still lists the kSystemSources system sources, so no module name may
        // remain.
        EXPECT_EQ(lists.SortedNames.size(), static_cast<std::size_t>(kSystemSources));
        EXPECT_EQ(engine.timers.SnapshotCount, 0);
    }
};

TEST_F(ReaderTest, APatchReadBackWritesTheSameBytes) {
    buildPatch();
    // Loading numbers the sources in slot order, so a patch built by hand comes back renumbered once.
    ASSERT_EQ(loadPatchImage(engine, image()), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> first = image();
    ASSERT_EQ(loadPatchImage(engine, first), LoadOutcome::Loaded);
    // firstDifference returns -1 only when the sizes and all bytes match, so the second load must
    // be a fixed point.
    EXPECT_EQ(test::firstDifference(image(), first), -1);
    EXPECT_EQ(delay.Recs[2].In.name(1, 0), "Delay-1");
    EXPECT_EQ(delay.at(2)->offset, 9);
    EXPECT_EQ(lists.SortedNames[delay.at(0)->In[0].pos], "Val-2");
    EXPECT_EQ(delay.at(0)->In[0].addr, value.info().busAddress(1));
    // A completed load leaves the patch marked as unchanged.
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
}

// The same file with no snapshot in its header: its records still hold snapshot 0.
std::vector<std::uint8_t> withoutSnapshots(std::vector<std::uint8_t> file) {
    PatchHeader h;
    RecordReader in(file);
    h.visit(in);
    h.SnapshotCount = 0;
    h.CurrentSnapshot = 0;
    const std::vector<std::uint8_t> header = test::headerBytes(h);
    // The re-encoded header is exactly kBytes long, so copying it over the front leaves every
    // section byte as it was.
    std::copy(header.begin(), header.end(), file.begin());
    return file;
}

TEST_F(ReaderTest, AFileWithoutSnapshotsKeepsItsSettingsThroughALoadAndASave) {
    buildPatch();
    // Loads once so that the image is in its renumbered, stable form before the header is changed.
    ASSERT_EQ(loadPatchImage(engine, image()), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> file = withoutSnapshots(image());

    // With a snapshot count of 0, the values still come from the records' snapshot 0: level 77,
    // offset 9 and the link to Val-2.
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(engine.timers.SnapshotCount, 0);
    EXPECT_EQ(value.at(1)->level, 77);
    EXPECT_EQ(delay.at(2)->offset, 9);
    EXPECT_EQ(lists.SortedNames[delay.at(0)->In[0].pos], "Val-2");
    EXPECT_EQ(delay.at(0)->In[0].addr, value.info().busAddress(1));

    // Saving stores the live panels into snapshot 0 first.
    engine.utilities.PatchFileName = (folder / "kept.vmp").string();
    ASSERT_TRUE(SavePatch(engine));
    const std::vector<std::uint8_t> saved = test::readBytes(folder / "kept.vmp");
    ASSERT_EQ(saved.size(), file.size());
    // Only the header may differ; every byte after kBytes matches the file, so storing the live
    // panels into snapshot 0 reproduced what was read.
    EXPECT_TRUE(std::equal(saved.begin() + PatchHeader::kBytes, saved.end(), file.begin() + PatchHeader::kBytes));
}

TEST_F(ReaderTest, AFileWithoutSnapshotsHasItsConnectionsLookedUpByName) {
    buildPatch();
    // Sets delay 0's stored position for input 0 to 1, which names some other source; with no
    // snapshots the loader ignores it, finds the connection by its stored name, and writes the
    // live position back into the record.
    delay.Recs[0].In.pos(0, 0) = 1;  // a position that another program's list gave
    ASSERT_EQ(loadPatchImage(engine, withoutSnapshots(image())), LoadOutcome::Loaded);
    EXPECT_EQ(lists.SortedNames[delay.at(0)->In[0].pos], "Val-2");
    EXPECT_EQ(delay.Recs[0].In.pos(0, 0), delay.at(0)->In[0].pos);
}

TEST_F(ReaderTest, ADeletedInstanceLeavesAFreeRecordInItsSection) {
    buildPatch();
    const std::vector<std::uint8_t> b = image();
    // The old-type counts start at 8018 with two bytes each, and Delay is old slot 7, giving 8032;
    // only the low byte is checked.
    const std::size_t delayCount = 8018 + 2 * 7;
    // Three records are written even though one instance was deleted, because the freed slot keeps
    // its place.
    EXPECT_EQ(b[delayCount], 3);
    ASSERT_EQ(loadPatchImage(engine, b), LoadOutcome::Loaded);
    ASSERT_EQ(delay.slotCount(), 3);
    EXPECT_EQ(delay.Recs[1].InUse, 0);
    EXPECT_EQ(delay.instance(1), nullptr);
    // Names are not compacted: the third slot keeps Delay-3 rather than becoming Delay-2.
    EXPECT_EQ(delay.Recs[2].Name, "Delay-3");
}

TEST_F(ReaderTest, ATypeWhoseInstancesWereAllDeletedWritesNoSection) {
    delay.Create();
    delay.Unload(0);
    const std::vector<std::uint8_t> b = image();
    // A type with only free slots is counted 0 and writes no records, so the image is the header
    // alone.
    EXPECT_EQ(b.size(), PatchHeader::kBytes);
}

TEST_F(ReaderTest, RecordsInObsoleteSlotsAreReadInTheirShapeAndDropped) {
    value.Create();
    value.at(0)->level = 42;
    engine.timers.SnapshotCount = 1;
    lists.PatchStoreAll();
    const std::vector<std::uint8_t> plain = image();

    // The same file with records in obsolete slots 9 (Level's shape), 67 (Add's) and 87 (ImgOut's), which
    // come before and after other sections.
    PatchHeader h;
    RecordReader in(plain);
    h.visit(in);
    // Slots 9, 67 and 87 lie before and after Value's old slot 48, so the value section is spliced
    // between them in that order.
    h.OldTypeCounts[9] = 2;
    h.OldTypeCounts[67] = 1;
    h.OldTypeCounts[87] = 3;
    std::vector<std::uint8_t> withObsolete = test::headerBytes(h);
    const std::span<const std::uint8_t> valueSection(plain.data() + PatchHeader::kBytes, plain.size() - PatchHeader::kBytes);
    // A nonzero InUse and a name make these obsolete records live, so the test shows they are
    // dropped rather than skipped as free.
    for (int i = 0; i < 2; ++i) test::appendShapedRecord(withObsolete, sectionSlot({FileTable::Old, 9}).shape, -1, "Old-1");
    withObsolete.insert(withObsolete.end(), valueSection.begin(), valueSection.end());
    test::appendShapedRecord(withObsolete, sectionSlot({FileTable::Old, 67}).shape, -1, "Old-2");
    for (int i = 0; i < 3; ++i) test::appendShapedRecord(withObsolete, sectionSlot({FileTable::Old, 87}).shape, -1);

    ASSERT_EQ(loadPatchImage(engine, withObsolete), LoadOutcome::Loaded);
    ASSERT_TRUE(value.HasInstances());
    EXPECT_EQ(value.Recs[0].Name, "Val-1");
    EXPECT_EQ(value.at(0)->level, 42);
    // Obsolete records add no source, even when they are named and live.
    EXPECT_EQ(lists.findSorted("Old-1"), -1);
    // Nothing from the obsolete sections is written back, so the image equals the one saved before
    // they were added.
    EXPECT_EQ(image(), plain);  // the obsolete records are not written back
}

// Records of every kind of shape, for types that are not built: heads with names, arrays of strings, fixed
// strings, growable arrays, records without a head.
std::vector<std::uint8_t> imageWithUnbuiltTypes(std::vector<std::uint8_t> builtImage) {
    // Nine slots spread over both tables; each gets two records, one live and named by the type's
    // prefix and 1, and one free with an empty name.
    const std::vector<FileSlot> slots = {
        {FileTable::Old, 0},   {FileTable::Old, 59},  {FileTable::Old, 62}, {FileTable::Old, 115},
        {FileTable::New, 3},   {FileTable::New, 15},  {FileTable::New, 16}, {FileTable::New, 63},
        {FileTable::New, 67},
    };
    PatchHeader h;
    RecordReader in(builtImage);
    h.visit(in);
    for (FileSlot f : slots) h.count(sectionSlot(f)) = 2;

    // Sections in slot order: the built Delay (old 7) and Value (old 48) sections lie among the others.
    std::vector<std::uint8_t> out = test::headerBytes(h);
    std::size_t builtAt = PatchHeader::kBytes;
    // Walks the sections in file order so that the output keeps that order: unbuilt slots get
    // hand-shaped records, and built ones are copied from the built image.
    for (const SectionSlot& slot : patchSectionOrder()) {
        const int n = h.count(slot);
        if (n == 0) continue;
        const bool unbuilt = std::find_if(slots.begin(), slots.end(), [&](FileSlot f) {
                                 return sectionSlot(f).index == slot.index;
                             }) != slots.end();
        if (unbuilt) {
            const std::string prefix = std::string(slot.type->prefix);
            test::appendShapedRecord(out, slot.shape, -1, prefix + "1");
            test::appendShapedRecord(out, slot.shape, 0, "");
            continue;
        }
        // Reads the built section's n records in their shape only to learn its length; since(0)
        // then yields those bytes and builtAt moves past them. This requires the built image to
        // hold its sections in the same order.
        RecordReader section(std::span<const std::uint8_t>(builtImage).subspan(builtAt));
        for (int i = 0; i < n; ++i) readShaped(section, slot.shape);
        const auto bytes = section.since(0);
        out.insert(out.end(), bytes.begin(), bytes.end());
        builtAt += bytes.size();
    }
    return out;
}

TEST_F(ReaderTest, RecordsOfTypesNotBuiltLoadAndSaveBackUnchanged) {
    buildPatch();
    // The first load renumbers the sources; the second checks that saving is then a fixed point,
    // with the unbuilt records kept byte for byte.
    ASSERT_EQ(loadPatchImage(engine, imageWithUnbuiltTypes(image())), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> file = image();
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(test::firstDifference(image(), file), -1);
    // Their instances are sources like any other.
    EXPECT_GE(lists.findSorted("Add-1"), 0);
    EXPECT_GE(lists.findSorted("File-1"), 0);
    EXPECT_EQ(lists.findSorted("InfoBox-1"), -1);  // no value source
}

TEST_F(ReaderTest, AFileOfTypesNotBuiltSavesBackByteForByteAtOnce) {
    PatchHeader h = test::acceptedHeader();
    h.Author = "Ann";
    h.Modifier = "Bob";
    // The saver writes the user name into the modifier field (offset 7025 in the header tests), so
    // the user is set to the stored modifier Bob to keep the header identical.
    engine.utilities.UserName = "Bob";
    const std::vector<std::uint8_t> file = imageWithUnbuiltTypes(test::headerBytes(h));
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(test::firstDifference(image(), file), -1);
}

TEST_F(ReaderTest, AConnectionToAnInstanceOfATypeNotBuiltSurvives) {
    buildPatch();
    std::vector<std::uint8_t> file = imageWithUnbuiltTypes(image());
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    // Add-1 exists only as an unbuilt record, yet a built delay can connect to it; the link is
    // saved by name, and its position is found again after the reload.
    delay.at(0)->connect(1, position("Add-1"));
    const std::vector<std::uint8_t> saved = image();
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(delay.Recs[0].In.name(1, 1), "Add-1");
    EXPECT_EQ(lists.SortedNames[delay.at(0)->In[1].pos], "Add-1");
    EXPECT_EQ(image(), saved);
}

TEST_F(ReaderTest, EveryTruncationIsRefusedAndLeavesAnEmptyPatch) {
    buildPatch();
    const std::vector<std::uint8_t> full = imageWithUnbuiltTypes(image());
    // The lengths cover an empty file, one byte, a cut header (8275), exactly the header with its
    // counts unmet (8276), one byte into the sections, the last byte missing, and a sweep every
    // 997 bytes through the sections.
    std::vector<std::size_t> lengths = {0, 1, 256, 8275, 8276, 8277, full.size() - 1};
    for (std::size_t n = PatchHeader::kBytes; n < full.size(); n += 997) lengths.push_back(n);
    for (std::size_t n : lengths) {
        // Rebuilding before each attempt gives the refused load a patch to clear, so
        // expectEmptyPatch shows that the refusal also discards the old patch.
        buildPatch();
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        EXPECT_EQ(loadPatchImage(engine, cut), LoadOutcome::Unreadable) << n;
        expectEmptyPatch();
    }
}

TEST_F(ReaderTest, AFileWithAnotherIdOrANewerRevisionIsIncompatible) {
    PatchHeader h = test::acceptedHeader();
    h.FileId = 112;
    EXPECT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Incompatible);
    h.FileId = 111;
    h.FormatRevision = 30;
    EXPECT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Incompatible);
    // Revisions 0, -5 and 29 all load, so older and negative revisions are accepted; id 112 and
    // revision 30 are refused as Incompatible.
    for (std::int32_t revision : {0, -5, 29}) {
        h.FormatRevision = revision;
        EXPECT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Loaded) << revision;
    }
}

TEST_F(ReaderTest, CountsAndIndexesOutOfRangeAreRefused) {
    // Each damage puts one field just outside what the reader accepts: type counts of 129 or below
    // 0 (obsolete slots included), snapshot counts of 129 or -1, a current snapshot that is
    // negative or not below the count, page 16 or -1, play-list fields of 1000 or -1, and a tempo
    // of 0 or less.
    const std::vector<void (*)(PatchHeader&)> damages = {
        [](PatchHeader& h) { h.OldTypeCounts[7] = 129; },
        [](PatchHeader& h) { h.OldTypeCounts[7] = -1; },
        [](PatchHeader& h) { h.NewTypeCounts[0] = -32768; },
        [](PatchHeader& h) { h.OldTypeCounts[9] = 200; },  // obsolete slots too
        [](PatchHeader& h) { h.SnapshotCount = 129; },
        [](PatchHeader& h) { h.SnapshotCount = -1; },
        [](PatchHeader& h) { h.SnapshotCount = 3, h.CurrentSnapshot = 3; },
        [](PatchHeader& h) { h.CurrentSnapshot = -1; },
        [](PatchHeader& h) { h.CurrentPage = 16; },
        [](PatchHeader& h) { h.CurrentPage = -1; },
        [](PatchHeader& h) { h.PlayListIndex = 1000; },
        [](PatchHeader& h) { h.PlayListEnd = -1; },
        [](PatchHeader& h) { h.PlayListBegin = 1000; },
        [](PatchHeader& h) { h.PlayListIndex = 2, h.PlayListSnapshots[2] = 128; },
        [](PatchHeader& h) { h.Tempo = 0; },
        [](PatchHeader& h) { h.Tempo = -120; },
    };
    // Each damaged header comes after a fresh buildPatch, so the refusal must also clear the
    // patch; two of the damages use the comma operator to set two fields.
    for (std::size_t i = 0; i < damages.size(); ++i) {
        buildPatch();
        PatchHeader h = test::acceptedHeader();
        damages[i](h);
        EXPECT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Incompatible) << i;
        expectEmptyPatch();
    }
    // A snapshot number above the play list's last step is kept, as the composer keeps those slots.
    PatchHeader h = test::acceptedHeader();
    // With PlayListIndex 2, entry 2 is checked (128 was refused above), while entry 3 lies past
    // the last step and its 250 loads unchanged.
    h.PlayListIndex = 2;
    h.PlayListSnapshots[3] = 250;
    EXPECT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Loaded);
    EXPECT_EQ(engine.settings.playList.SongSnapshot[3], 250);
}

TEST_F(ReaderTest, TheHeaderSettingsReachTheEngine) {
    PatchHeader h = test::acceptedHeader();
    h.Tempo = 140;
    h.CurrentPage = 3;
    h.SnapshotCount = 2;
    h.CurrentSnapshot = 1;
    h.SnapshotNames[1] = "001 Chorus" + std::string(14, ' ');
    h.PlayListSnapshots[0] = 1;
    h.PlayListMeasures[0] = 7;
    h.PlayListIndex = 5;
    h.PlayListEnd = 4;
    h.PlayListBegin = 2;
    h.Author = "  Ann";
    h.Modifier = "Bob";
    h.VersionMajor = 3;
    h.VersionMinor = 0;
    // Version 3.0.1 becomes FileVersion 301.
    h.VersionRevision = 1;
    h.SliderValues[2] = 64;
    // On load, slider labels and the author are trimmed of their outer spaces.
    h.SliderLabels[2] = "  Cutoff  ";
    h.SlidersTop = 300;
    h.SlidersLeft = 0;
    // Channel 17 is taken as stored.
    h.SlidersChannel = 17;
    h.SlidersCtrlGroup1 = 20;
    h.SlidersCtrlGroup2 = 30;
    h.SlidersSendCtrl = 1;
    h.AbsClockA = 15;
    // A negative clock is read in as 0.
    h.AbsClockB = -3;
    h.PageHide = 1;
    h.LockPageHide = 1;
    // A run state of 5 sets the Run source to 127 and Stop to 0; a run state of 0 swaps them, as
    // the next test shows.
    h.RunState = 5;
    h.MainWidth = 0;
    h.MainHeight = 9000;
    // Set before the load: a stored width of 0 keeps 11490, and the load resets SongStep to 0.
    engine.settings.MainWidth = 11490;
    engine.settings.playList.SongStep = 9;
    int applied = 0;
    int finished = 0;
    // Each hook must run once per load.
    engine.fileHooks.applySettings = [&] { ++applied; };
    engine.fileHooks.afterLoad = [&] { ++finished; };

    ASSERT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Loaded);
    const PatchSettings& s = engine.settings;
    EXPECT_EQ(engine.timers.Tempo, 140);
    EXPECT_EQ(s.MainWidth, 11490);  // a stored 0 keeps the size
    EXPECT_EQ(s.MainHeight, 9000);
    EXPECT_EQ(lists.CurrentPage, 3);
    EXPECT_EQ(engine.timers.SnapshotCount, 2);
    EXPECT_EQ(engine.timers.CurrentSnapshot, 1);
    EXPECT_EQ(engine.timers.SnapshotNames[1], h.SnapshotNames[1]);
    EXPECT_EQ(s.playList.SongSnapshot[0], 1);
    EXPECT_EQ(s.playList.SongMeasures[0], 7);
    EXPECT_EQ(s.playList.SongSteps, 5);
    EXPECT_EQ(s.playList.SongEnd, 4);
    EXPECT_EQ(s.playList.SongBegin, 2);
    EXPECT_EQ(s.playList.SongStep, 0);
    EXPECT_EQ(engine.utilities.PatchAuthor, "Ann");
    EXPECT_EQ(engine.utilities.LastModifier, "Bob");
    EXPECT_EQ(engine.utilities.FileVersion, 301);
    EXPECT_EQ(s.sliders.Values[2], 64);
    EXPECT_EQ(lists.ValueBus[Source::Slider1 + 2], 64);
    EXPECT_EQ(s.sliders.Labels[2], "Cutoff");
    EXPECT_EQ(s.sliders.Top, 300);
    EXPECT_EQ(s.sliders.Left, 0);
    EXPECT_EQ(s.sliders.Channel, 17);
    EXPECT_EQ(s.sliders.CtrlGroup1, 20);
    EXPECT_EQ(s.sliders.CtrlGroup2, 30);
    EXPECT_EQ(s.sliders.SendCtrl, 1);
    EXPECT_EQ(engine.timers.AbsClockA, 15);
    EXPECT_EQ(engine.timers.AbsClockB, 0);
    EXPECT_TRUE(s.locks.PageHide);
    EXPECT_FALSE(s.locks.LockModules);
    EXPECT_TRUE(s.locks.LockPageHide);
    EXPECT_FALSE(s.locks.LockPageHideEnabled);  // Ann's lock, and this user is not Ann
    EXPECT_EQ(lists.ValueBus[Source::Run], 127);
    EXPECT_EQ(lists.ValueBus[Source::Stop], 0);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ReaderTest, TheAuthorAndAnonymousMayClearThePageLock) {
    PatchHeader h = test::acceptedHeader();
    h.LockPageHide = 1;
    // Lock clearing is enabled when the stored author matches the user, is "Anonymous", or is
    // empty; the user is set again on each pass.
    for (const char* author : {"Ann", "Anonymous", ""}) {
        engine.utilities.UserName = "Ann";
        h.Author = author;
        ASSERT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Loaded);
        EXPECT_TRUE(engine.settings.locks.LockPageHideEnabled) << author;
    }
    h.RunState = 0;
    ASSERT_EQ(loadPatchImage(engine, test::headerBytes(h)), LoadOutcome::Loaded);
    EXPECT_EQ(lists.ValueBus[Source::Run], 0);
    EXPECT_EQ(lists.ValueBus[Source::Stop], 127);
}

TEST_F(ReaderTest, EnteringTheNamesInOneBatchGivesWhatOneAtATimeGives) {
    buildPatch();
    std::vector<std::uint8_t> file = imageWithUnbuiltTypes(image());

    // One name at a time, as each type's PostLoad enters them.
    lists.ClearPatch();
    PatchHeader h;
    RecordReader in(file);
    h.visit(in);
    engine.timers.SnapshotCount = h.SnapshotCount;
    engine.timers.CurrentSnapshot = h.CurrentSnapshot;
    for (const SectionSlot& slot : patchSectionOrder()) {
        const int n = h.count(slot);
        if (n == 0) continue;
        if (ModuleTypeProcs* type = engine.type(slot.type->id)) {
            ASSERT_TRUE(type->ReadRecords(in, n));
            type->CreateFromRecords(n);
        } else {
            ASSERT_TRUE(engine.state<UnbuiltRecords>().read(slot, in, n));
            for (int i = 0; i < n; ++i) {
                if (!slot.type->hasValueSource() || !engine.state<UnbuiltRecords>().live(slot, i)) continue;
                // Numbers are allocated in section order, so the batch load must allot the same
                // numbers for ModNum and the codes to match.
                const std::int16_t number = lists.AllocModuleNumber();
                lists.ModNames[number] = engine.state<UnbuiltRecords>().name(slot, i);
                lists.ModCode[number] = slot.type->busAddress(i);
                lists.AddModuleName(number);
            }
        }
    }
    for (const SectionSlot& slot : patchSectionOrder())
        if (!slot.obsolete() && h.count(slot) != 0)
            if (ModuleTypeProcs* type = engine.type(slot.type->id)) type->PostLoad();
    lists.ResetInputsAll();
    lists.RelinkAll();
    lists.PatchChangeAll();
    // Captures the sorted names and codes, the delay records, and the links of the live delays 0
    // and 2, to compare with what loadPatchImage gives.
    const std::vector<std::string> names = lists.SortedNames;
    const std::vector<std::int16_t> codes = lists.SortedCodes;
    const std::vector<test::SumRecord> records = delay.Recs;
    std::vector<std::pair<std::int16_t, std::int16_t>> links;
    for (int i : {0, 2})
        for (const InputLink& link : delay.at(i)->In) links.emplace_back(link.pos, link.addr);

    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(lists.SortedNames, names);
    EXPECT_EQ(lists.SortedCodes, codes);
    ASSERT_EQ(delay.Recs.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(delay.Recs[i].In.Name, records[i].In.Name) << i;
        EXPECT_EQ(delay.Recs[i].In.Pos, records[i].In.Pos) << i;
        EXPECT_EQ(delay.Recs[i].ModNum, records[i].ModNum) << i;
    }
    std::size_t k = 0;
    for (int i : {0, 2})
        for (const InputLink& link : delay.at(i)->In) {
            EXPECT_EQ(link.pos, links[k].first);
            EXPECT_EQ(link.addr, links[k].second);
            ++k;
        }
}

TEST_F(ReaderTest, ARefusedFileShowsItsNameAndLeavesNoPatchAndNoFileName) {
    buildPatch();
    const auto path = folder / "broken.vmp";
    std::vector<std::uint8_t> b = image();
    // Cutting the last ten bytes leaves a section short, so the load is Unreadable; the message
    // names the path, and the file name and author are cleared along with the patch.
    b.resize(b.size() - 10);
    test::writeBytes(path, b);
    engine.utilities.PatchFileName = path.string();
    engine.utilities.PatchAuthor = "Ann";
    EXPECT_EQ(LoadPatch(engine), LoadOutcome::Unreadable);
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0], "Unable to Load: " + path.string());
    EXPECT_TRUE(engine.utilities.PatchFileName.empty());
    EXPECT_TRUE(engine.utilities.PatchAuthor.empty());
    expectEmptyPatch();

    PatchHeader h = test::acceptedHeader();
    // A new-type count of 129 is out of range, so the load is Incompatible and shows its own
    // message.
    h.NewTypeCounts[3] = 129;
    test::writeBytes(path, test::headerBytes(h));
    engine.utilities.PatchFileName = path.string();
    EXPECT_EQ(LoadPatch(engine), LoadOutcome::Incompatible);
    EXPECT_EQ(observer.messages.back(), "Incompatible File: " + path.string());
    EXPECT_TRUE(engine.utilities.PatchFileName.empty());

    // A file that does not exist is reported as Unreadable.
    engine.utilities.PatchFileName = (folder / "missing.vmp").string();
    EXPECT_EQ(LoadPatch(engine), LoadOutcome::Unreadable);
    EXPECT_EQ(observer.messages.back(), "Unable to Load: " + (folder / "missing.vmp").string());
}

TEST_F(ReaderTest, AFileLoadsFromDiskWithItsName) {
    buildPatch();
    // Loads once so that the image written to disk is the stable, renumbered one.
    ASSERT_EQ(loadPatchImage(engine, image()), LoadOutcome::Loaded);
    const auto path = folder / "song.vmp";
    const std::vector<std::uint8_t> b = image();
    test::writeBytes(path, b);
    // Clears the patch so the disk load must rebuild it; success shows no message and keeps the
    // file name.
    lists.ClearPatch();
    engine.utilities.PatchFileName = path.string();
    EXPECT_EQ(LoadPatch(engine), LoadOutcome::Loaded);
    EXPECT_TRUE(observer.messages.empty());
    EXPECT_EQ(engine.utilities.PatchFileName, path.string());
    EXPECT_EQ(image(), b);
}

}  // namespace
}  // namespace veltmark
