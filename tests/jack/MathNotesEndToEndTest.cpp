// Arithmetic on a played line: a Clock steps a Counter through 0..3, an Add lifts the count by 60 and a
// Key Out clocked by the same Clock plays it. The patch is written by the program, loaded into an engine on
// the real clock thread and played through JACK to the test's client.
#include <cmath>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/math/Add.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerStep = 6;  // duration code 6
constexpr int kNotesChecked = 9;

struct MathNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& counter = patch.add<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, patch.position("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, patch.position("~   3"));

        auto& add = patch.add<Add>(TypeId::Add);
        add.connectInput(AddInstance::kInput1, patch.position("Countr-1"));
        add.connectInput(AddInstance::kInput2, patch.position("~  60"));

        auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, patch.position("Clock-1"));
        key.connectInput(KeyNotes::kNote, patch.position("Add-1"));
        key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
        return patch.save(dir, "sum.vmp");
    }
};

TEST_F(MathNotesEndToEndTest, ACountLiftedByAnAddPlays60To63RoundAndRound) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    // Each note is the count the clock's rise reached, plus 60. The first note comes with the clock's
    // start, wherever the dividers stood; the later ones are matched to their rise by the ticks since the
    // second, so a message that an overloaded JACK server drops shifts nothing.
    for (int k = 0; k < kNotesChecked; ++k) {
        const int note = ons[k].bytes[1];
        EXPECT_GE(note, 60) << "note " << k;
        EXPECT_LE(note, 63) << "note " << k;
        if (k < 2) continue;
        const long rises = std::lround(static_cast<double>(ticksBetween(ons[1], ons[k])) / kTicksPerStep);
        EXPECT_GE(rises, k - 1) << "note " << k;
        EXPECT_EQ(note, 60 + (ons[1].bytes[1] - 60 + rises) % 4) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
