// A delayed clock on a played line: one Clock gates a Key Out on channel 1 directly and a Key Out on
// channel 2 through a Delay stepping at every update with a delay of 4. The patch is written by the
// program, loaded into an engine on the real clock thread and played through JACK to the test's client.
#include <algorithm>
#include <cstdlib>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/events/Delay.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kDelayTicks = 4;
constexpr int kPairsChecked = 6;

struct DelayNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~  12"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& delay = patch.add<Delay>(TypeId::Delay);
        delay.connectInput(DelayInstance::kValue, patch.position("Clock-1"));
        delay.connectInput(DelayInstance::kTime, patch.position("~   4"));
        delay.setTurbo(true);

        for (const char* clocked : {"Clock-1", "Delay-1"}) {
            auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
            key.connectInput(KeyNotes::kClock, patch.position(clocked));
            key.connectInput(KeyNotes::kNote, patch.position("~  60"));
            key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
            if (clocked[0] == 'D') key.chooseChannel(1);
        }
        return patch.save(dir, "delay.vmp");
    }
};

TEST_F(DelayNotesEndToEndTest, EachDelayedNoteArrivesFourTicksAfterItsTwin) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns(0x91).size() >= kPairsChecked + 1; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> direct = client.noteOns(0x90);
    const std::vector<TestClient::Arrival> delayed = client.noteOns(0x91);
    ASSERT_GE(delayed.size(), static_cast<std::size_t>(kPairsChecked));
    // Each delayed note has its twin among the direct notes 4 ticks before it, except one whose twin came
    // before the count began.
    int matched = 0;
    for (const TestClient::Arrival& d : delayed) {
        if (direct.empty() || ticksBetween(direct.front(), d) < kDelayTicks) continue;
        const bool twin = std::any_of(direct.begin(), direct.end(),
                                      [&](const TestClient::Arrival& a) { return std::abs(ticksBetween(a, d) - kDelayTicks) <= 1; });
        EXPECT_TRUE(twin) << "delayed note " << matched << " has no direct note 4 ticks before it";
        ++matched;
    }
    EXPECT_GE(matched, kPairsChecked - 1);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
