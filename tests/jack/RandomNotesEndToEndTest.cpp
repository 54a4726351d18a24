// Random notes through JACK: a Clock drives a Random between two bounds into a Key Out, and a Pattern Rand
// into another. The patches are written by the program, loaded into an engine on the real clock thread,
// and played through JACK to the test's client.
#include <algorithm>

#include "engine/BasicMath.h"
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/random/RandomCatalog.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 8;
constexpr int kScale = 24;
constexpr int kOffset = 48;

struct RandomNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    // Whether the notes follow the walk from some entry on, one entry per note; a loaded server may lose a
    // note now and then, so one entry may be skipped between two notes.
    static bool followsWalk(const std::vector<int>& notes, const std::vector<int>& walk) {
        for (std::size_t start = 0; start < walk.size(); ++start) {
            std::size_t at = start;
            bool follows = walk[at] == notes[0];
            for (std::size_t k = 1; follows && k < notes.size(); ++k) {
                if (at + 1 < walk.size() && walk[at + 1] == notes[k])
                    at += 1;
                else if (at + 2 < walk.size() && walk[at + 2] == notes[k])
                    at += 2;
                else
                    follows = false;
            }
            if (follows) return true;
        }
        return false;
    }

    std::vector<int> playedNotes(const std::string& file) {
        playTicked(file);
        if (HasFatalFailure()) return {};
        std::vector<int> notes = collectNotes(kNotesChecked);
        if (notes.size() < kNotesChecked) ADD_FAILURE() << "only " << notes.size() << " notes";
        notes.resize(std::min<std::size_t>(notes.size(), kNotesChecked));
        return notes;
    }
};

TEST_F(RandomNotesEndToEndTest, EveryNoteOfARandomLiesWithinItsBounds) {
    PatchMaker patch;
    patch.clock("~   6");
    auto& random = patch.add<Rand>(TypeId::Rand);
    random.connectInput(RandInstance::kClock, patch.position("Clock-1"));
    random.connectInput(RandInstance::kUpper, patch.position("~  72"));
    random.connectInput(RandInstance::kLower, patch.position("~  60"));
    patch.keyOut("Clock-1", "Rand-1");
    for (int note : playedNotes(patch.save(dir, "random.vmp"))) EXPECT_TRUE(note >= 60 && note <= 72) << note;
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

// The notes are the walk through the start-up table of the seed, so every run with that seed plays them:
// another program start with the same seed gives the same table, and the notes played are a stretch of
// the notes it gives.
TEST_F(RandomNotesEndToEndTest, APatternRandPlaysTheSameNotesInEveryRun) {
    PatchMaker patch;
    patch.clock("~   6");
    auto& pattern = patch.add<RanPat>(TypeId::RanPat);
    pattern.connectInput(RanPatInstance::kClock, patch.position("Clock-1"));
    pattern.connectInput(RanPatInstance::kScale, patch.position("~  24"));
    pattern.connectInput(RanPatInstance::kOffset, patch.position("~  48"));
    patch.keyOut("Clock-1", "PRan-1");
    {
        std::lock_guard lock(engine.mutex);
        engine.ranFunTable.BuildRandomTables();
    }
    const std::vector<int> played = playedNotes(patch.save(dir, "pattern.vmp"));
    ASSERT_EQ(played.size(), static_cast<std::size_t>(kNotesChecked));

    Engine otherRun;
    otherRun.timers.RanSeed = engine.timers.RanSeed;
    otherRun.ranFunTable.BuildRandomTables();
    std::vector<int> walk;
    for (int i = 0; i < 400; ++i)
        walk.push_back(std::min(basic::toInteger(kScale * otherRun.ranFunTable.RandomTable[i]) + kOffset, 127));
    EXPECT_TRUE(followsWalk(played, walk)) << "the notes played are no stretch of the seed's walk: "
                                           << ::testing::PrintToString(played);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
