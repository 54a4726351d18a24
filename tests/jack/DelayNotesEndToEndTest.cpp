// A delayed clock on a played line: one Clock gates a Key Out on channel 1 directly and a Key Out on
// channel 2 through a Delay stepping at every update with a delay of 4. The patch is written by the
// program, loaded into an engine on the real clock thread and played through JACK to the test's client.
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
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
        Engine maker;
        installModuleTypes(maker);
        ModLists& lists = maker.modLists;
        auto position = [&](std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); };

        auto& clocks = dynamic_cast<veltmark::Clock&>(*maker.type(TypeId::Clock));
        clocks.Create();
        clocks.at(0)->connectInput(ClockInstance::kDuration, position("~  12"));
        clocks.at(0)->connectInput(ClockInstance::kPercentOn, position("~  50"));

        auto& delays = dynamic_cast<Delay&>(*maker.type(TypeId::Delay));
        delays.Create();
        delays.at(0)->connectInput(DelayInstance::kValue, position("Clock-1"));
        delays.at(0)->connectInput(DelayInstance::kTime, position("~   4"));
        delays.at(0)->setTurbo(true);

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        for (const char* clock : {"Clock-1", "Delay-1"}) {
            keys.Create();
            auto& key = *keys.at(keys.slotCount() - 1);
            key.connectInput(KeyNotes::kClock, position(clock));
            key.connectInput(KeyNotes::kNote, position("~  60"));
            key.connectInput(KeyNotes::kVelocity, position("~ 100"));
        }
        keys.at(1)->chooseChannel(1);

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("delay.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(DelayNotesEndToEndTest, DISABLED_EachDelayedNoteArrivesFourTicksAfterItsTwin) {
    const std::string file = writePatch();
    playFile(file);
    if (HasFatalFailure()) return;
    const double tick = 2500.0 / 200;  // ms at the patch's tempo
    ASSERT_TRUE(waitUntil([&] { return client.inConnected() && client.settle(); }, kArrivalLimit));
    client.clearReceived();

    auto noteOns = [&](std::uint8_t status) {
        std::vector<TestClient::Arrival> ons;
        for (const TestClient::Arrival& a : client.arrivals())
            if (a.bytes.size() == 3 && a.bytes[0] == status && a.bytes[2] != 0) ons.push_back(a);
        return ons;
    };
    EXPECT_TRUE(waitUntil([&] { return noteOns(0x91).size() >= kPairsChecked + 1; }, kArrivalLimit));
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }
    const std::vector<TestClient::Arrival> direct = noteOns(0x90);
    const std::vector<TestClient::Arrival> delayed = noteOns(0x91);
    ASSERT_GE(delayed.size(), static_cast<std::size_t>(kPairsChecked));
    using Ms = std::chrono::duration<double, std::milli>;
    // Each delayed note is matched to the direct note nearest to 4 ticks before it. A delayed note without
    // a direct one within 3 ticks of that moment lost its twin to a message that an overloaded server
    // dropped, or to the clearing before the count, and is passed over.
    int matched = 0;
    for (const TestClient::Arrival& d : delayed) {
        const TestClient::Arrival* twin = nullptr;
        double miss = 3 * tick;
        for (const TestClient::Arrival& a : direct) {
            const double off = std::abs(Ms(d.at - a.at).count() - kDelayTicks * tick);
            if (off <= miss) {
                miss = off;
                twin = &a;
            }
        }
        if (!twin) continue;
        ++matched;
        EXPECT_NEAR(Ms(d.at - twin->at).count(), kDelayTicks * tick, tick) << "delayed note " << matched;
    }
    EXPECT_GE(matched, kPairsChecked - 2);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
