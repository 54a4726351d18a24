// Files through JACK: a Clock steps a File module into a Key Out, and a Bio Sequencer reading bases into a
// second one. The patch is written by the program, loaded into an engine on the real clock thread with a
// bio-sequence file, and played through JACK to the test's client.
#include <fstream>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/files/BioFiles.h"
#include "modules/files/FilesCatalog.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 8;

// Whether the notes go round the cycle in order from some entry on. A loaded server may lose a note now
// and then, so with `skips` one entry may be missing between two notes; a short cycle, where a skip would
// hide a reading in the wrong order, is checked without.
bool followsCycle(const std::vector<int>& notes, const std::vector<int>& cycle, bool skips) {
    const std::size_t n = cycle.size();
    for (std::size_t start = 0; start < n; ++start) {
        std::size_t at = start;
        bool follows = cycle[at] == notes[0];
        for (std::size_t k = 1; follows && k < notes.size(); ++k) {
            if (cycle[(at + 1) % n] == notes[k])
                at = (at + 1) % n;
            else if (skips && cycle[(at + 2) % n] == notes[k])
                at = (at + 2) % n;
            else
                follows = false;
        }
        if (follows) return true;
    }
    return false;
}

struct FileBioNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(FileBioNotesEndToEndTest, AFileAndABioSequencerPlayTheirValuesInTurn) {
    PatchMaker patch;
    patch.clock("~   6");
    auto& file = patch.add<Sfile>(TypeId::Sfile);
    file.takeData({60, 62, 64});
    file.connectInput(SfileInstance::kClock, patch.position("Clock-1"));
    auto& bases = patch.add<BioSeq>(TypeId::BioSeq);
    bases.connectInput(BioSeqInstance::kClock, patch.position("Clock-1"));
    bases.connectInput(BioSeqInstance::kDna, patch.position(" On (127)"));
    patch.keyOut("Clock-1", "File-1");
    patch.keyOut("Clock-1", "BioSq-1");
    patch.engine.modLists.PatchStoreAll();

    const std::vector<std::uint8_t> set = bioFileBytes({{"atg-gca", {28, 9}}});  // ATG GCA: 1 3 0, 0 2 1
    const std::string bioPath = dir.filePath("set.bst").toStdString();
    std::ofstream(bioPath, std::ios::binary).write(reinterpret_cast<const char*>(set.data()),
                                                   static_cast<std::streamsize>(set.size()));
    {
        std::lock_guard lock(engine.mutex);
        ASSERT_TRUE(LoadBioSequenceFile(engine, bioPath));
    }
    playTicked(patch.save(dir, "files.vmp"));
    ASSERT_FALSE(HasFatalFailure());
    // Each new Key Out takes the next channel: the File's notes come on the first, the bases on the second.
    std::vector<int> fileNotes, baseNotes;
    const auto split = [&] {
        fileNotes.clear();
        baseNotes.clear();
        for (const TestClient::Arrival& on : client.noteOns(0x90)) fileNotes.push_back(on.bytes[1]);
        for (const TestClient::Arrival& on : client.noteOns(0x91)) baseNotes.push_back(on.bytes[1]);
        return fileNotes.size() >= kNotesChecked && baseNotes.size() >= kNotesChecked;
    };
    EXPECT_TRUE(waitUntil(split, kArrivalLimit));
    stopClock();
    split();
    ASSERT_GE(fileNotes.size(), kNotesChecked);
    ASSERT_GE(baseNotes.size(), kNotesChecked);
    fileNotes.resize(kNotesChecked);
    baseNotes.resize(kNotesChecked);
    EXPECT_TRUE(followsCycle(fileNotes, {60, 62, 64}, false)) << ::testing::PrintToString(fileNotes);
    EXPECT_TRUE(followsCycle(baseNotes, {1, 3, 0, 0, 2, 1}, true)) << ::testing::PrintToString(baseNotes);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
