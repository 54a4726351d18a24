// Clocks are the timing users hear: a Clock module drives a Counter, the Counter steps a Step16, and a Key
// Out plays the stage on each rise of the Clock. The patch is written by the program, loaded into an engine
// on the real clock thread, and played through JACK to the test's client, which checks the notes and their
// spacing against the tempo.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerStep = 6;  // duration code 6: one beat of a sixteenth note
constexpr int kNotesChecked = 7;

struct ClockNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& counter = patch.add<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, patch.position("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, patch.position("~  15"));

        auto& steps = patch.add<Step<16>>(TypeId::Step16);
        for (int k = 0; k < 16; ++k) steps.setStageValue(k, std::to_string(60 + k));
        steps.connectInput(0, patch.position("Countr-1"));

        auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, patch.position("Clock-1"));
        key.connectInput(KeyNotes::kNote, patch.position("Step16-1"));
        key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
        return patch.save(dir, "clocked.vmp");
    }
};

TEST_F(ClockNotesEndToEndTest, AClockDrivenSequencePlaysEvenlyAtTheSetTempo) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    // The first note comes with the clock's start, wherever the dividers stood; from the second on, each
    // note is the stage the counter reached, and comes that many steps after the second one, within a
    // tick. (Counted by stage, so a message that an overloaded JACK server drops does not shift the rest.)
    for (int k = 2; k < kNotesChecked; ++k) {
        const int steps = (ons[k].bytes[1] - ons[1].bytes[1] + 16) % 16;
        EXPECT_GE(steps, k - 1) << "note " << k << " climbs through the stages";
        EXPECT_NEAR(ticksBetween(ons[1], ons[k]), steps * kTicksPerStep, 1) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
