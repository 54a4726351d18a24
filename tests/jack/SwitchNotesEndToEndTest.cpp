// A switch chooses the note: a Clock steps a Counter whose count selects a Switch2 between two notes, and a
// Key Out clocked by the same Clock plays what the switch passes, so the two notes play by turns. The patch
// is written by the program, loaded into an engine on the real clock thread, and played through JACK to the
// test's client.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/switch/Switch.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 6;

struct SwitchNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& counter = patch.add<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, patch.position("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, patch.position("~  15"));

        auto& sw = patch.add<Switch<2>>(TypeId::Switch2);
        sw.connectInput(0, patch.position("~  60"));
        sw.connectInput(1, patch.position("~  72"));
        sw.connectInput(SwitchInstance<2>::kSelect, patch.position("Countr-1"));

        auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, patch.position("Clock-1"));
        key.connectInput(KeyNotes::kNote, patch.position("Switch02-1"));
        key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
        return patch.save(dir, "switch.vmp");
    }
};

TEST_F(SwitchNotesEndToEndTest, ACountingSwitchPlaysItsTwoNotesByTurns) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    for (int k = 0; k < kNotesChecked; ++k) {
        const int note = ons[k].bytes[1];
        EXPECT_TRUE(note == 60 || note == 72) << "note " << k << ": " << note;
        if (k > 0) EXPECT_NE(note, ons[k - 1].bytes[1]) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
