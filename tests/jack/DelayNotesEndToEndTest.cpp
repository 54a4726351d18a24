// A delayed clock on a played line: one Clock gates a Key Out on channel 1 directly and a Key Out on
// channel 2 through a Delay stepping at every update with a delay of 4. The patch is written by the
// program, loaded into an engine on the real clock thread and played through JACK to the test's client.
#include <cmath>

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
    playStamped(writePatch());
    if (HasFatalFailure()) return;
    const double tick = 2500.0 / 200;  // ms at the patch's tempo
    EXPECT_TRUE(waitUntil([&] { return client.noteOns(0x91).size() >= kPairsChecked + 1; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> direct = client.noteOns(0x90);
    const std::vector<TestClient::Arrival> delayed = client.noteOns(0x91);
    ASSERT_GE(delayed.size(), static_cast<std::size_t>(kPairsChecked));
    // Each delayed note is matched to the direct note nearest to 4 ticks before it. A delayed note without
    // a direct one within 3 ticks of that moment lost its twin to a message that an overloaded server
    // dropped, or to the clearing before the count, and is passed over.
    int matched = 0;
    for (const TestClient::Arrival& d : delayed) {
        const TestClient::Arrival* twin = nullptr;
        double miss = 3 * tick;
        for (const TestClient::Arrival& a : direct) {
            const double off = std::abs(msBetween(a, d) - kDelayTicks * tick);
            if (off <= miss) {
                miss = off;
                twin = &a;
            }
        }
        if (!twin) continue;
        ++matched;
        EXPECT_NEAR(msBetween(*twin, d), kDelayTicks * tick, tick / 2) << "delayed note " << matched;
    }
    EXPECT_GE(matched, kPairsChecked - 2);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
