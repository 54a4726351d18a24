// Logic turns clocks into rhythm: a Clock drives a Flip in feedback mode, and the Flip's output clocks a
// Key Out, so a note plays on every second rise of the Clock. The patch is written by the program, loaded
// into an engine on the real clock thread, and played through JACK to the test's client.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/logic/Flip.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerNote = 12;  // two rises of duration code 6
constexpr int kNotesChecked = 6;

struct FlipNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& flip = patch.add<Flip>(TypeId::Flip);
        flip.connectInput(FlipInstance::kSet, patch.position("Clock-1"));
        flip.setFeedBack(true);

        auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, patch.position("Flip-1"));
        key.connectInput(KeyNotes::kNote, patch.position("~  60"));
        key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
        return patch.save(dir, "flip.vmp");
    }
};

TEST_F(FlipNotesEndToEndTest, AFlipInFeedbackModePlaysANoteOnEverySecondClock) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    for (int k = 1; k < kNotesChecked; ++k) {
        EXPECT_EQ(ons[k].bytes[1], 60);
        EXPECT_NEAR(ticksBetween(ons[k - 1], ons[k]), kTicksPerNote, 1) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
