// Fractal notes through JACK: a Clock drives a Fractal drawing the Mira figure into a Key Out. The patch is
// written by the program, loaded into an engine on the real clock thread, and played through JACK to the
// test's client.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 8;

struct FractalNotesEndToEndTest : JackFixture {};

// Whether the notes are the figure's X values from some point on, one point per note: the notes before
// the test's port settled are not heard, and a loaded server may lose a note now and then, so one point
// may be skipped between two notes.
bool followsFigure(const std::vector<int>& notes, const std::vector<int>& figure) {
    for (std::size_t start = 0; start < figure.size(); ++start) {
        std::size_t at = start;
        bool follows = figure[at] == notes[0];
        for (std::size_t k = 1; follows && k < notes.size(); ++k) {
            if (at + 1 < figure.size() && figure[at + 1] == notes[k])
                at += 1;
            else if (at + 2 < figure.size() && figure[at + 2] == notes[k])
                at += 2;
            else
                follows = false;
        }
        if (follows) return true;
    }
    return false;
}

// The notes are the X coordinates of the figure, point after point: the seed's row of the start-up table,
// which another start with the same seed builds again, fixes them.
TEST_F(FractalNotesEndToEndTest, AFractalPlaysTheXOfEachPointOfItsFigure) {
    QTemporaryDir dir;
    PatchMaker patch;
    auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
    clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
    clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));
    auto& fractal = patch.add<Fractal>(TypeId::Fractal);
    fractal.connectInput(FractalInstance::kClock, patch.position("Clock-1"));
    auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
    key.connectInput(KeyNotes::kClock, patch.position("Clock-1"));
    key.connectInput(KeyNotes::kNote, patch.position("Fractal-1"));
    key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
    {
        std::lock_guard lock(engine.mutex);
        engine.ranFunTable.BuildRandomTables();
    }
    playTicked(patch.save(dir, "fractal.vmp"));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked);
    ASSERT_GE(notes.size(), static_cast<std::size_t>(kNotesChecked)) << "JACK server log:\n" << serverLog();
    notes.resize(kNotesChecked);

    Engine otherRun;
    otherRun.timers.RanSeed = engine.timers.RanSeed;
    otherRun.ranFunTable.BuildRandomTables();
    const SeedRow seed{0, otherRun.ranFunTable.RandomTable};
    MiraGenerator mira;
    mira.initialise(seed);
    std::vector<int> figure;
    for (int i = 0; i < 400; ++i) figure.push_back(mira.point(seed).x);
    EXPECT_TRUE(followsFigure(notes, figure)) << "the notes played are no stretch of the figure: "
                                              << ::testing::PrintToString(notes) << "\nJACK server log:\n"
                                              << serverLog();
}

}  // namespace
}  // namespace veltmark
