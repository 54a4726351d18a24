// The JACK server goes away under a playing output port: the program says so (a message and the timing
// lamp), closes the port and plays on; once a server is back, choosing the device again brings the
// output back.
#include <algorithm>

#include "engine/SystemSources.h"
#include "jack/JackFixture.h"

namespace veltmark {
namespace {

using namespace test;

struct JackServerLossTest : JackFixture {
    bool clockBytesArrive() {
        client.clearReceived();
        return waitUntil(
            [&] {
                for (const Bytes& b : client.received())
                    if (b == Bytes{0xF8}) return true;
                return false;
            },
            kArrivalLimit);
    }
    // Runs work holding the engine lock, as the window thread does while the clock runs.
    template <class Work>
    auto locked(Work work) {
        std::lock_guard lock(engine.mutex);
        return work();
    }
};

TEST_F(JackServerLossTest, ALostServerIsReportedThePatchPlaysOnAndANewServerTakesTheDeviceAgain) {
    const std::string device = "JACK: vmtest:in";
    settings.values = {{"MidiOutPort0", device}};
    locked([&] {
        engine.midiOut.ListMidiOutDevices(&settings);
        engine.midiOut.SyncMaster = true;  // every tick sends a clock byte on port 0
        engine.clock.StartTimers();
    });
    ASSERT_TRUE(locked([&] { return engine.midiOut.isOpen(0); }));
    ASSERT_TRUE(client.settle());
    ASSERT_TRUE(clockBytesArrive()) << serverLog();

    ::kill(jackd, SIGKILL);
    ::waitpid(jackd, nullptr, 0);
    jackd = -1;
    ASSERT_TRUE(waitUntil([&] { return locked([&] { return !observer.errors.empty(); }); }, kArrivalLimit));
    locked([&] {
        EXPECT_EQ(observer.errors[0].rfind("MIDI Output Error: ", 0), 0u) << observer.errors[0];
        EXPECT_EQ(observer.errors.size(), 1u) << "one message, not one per tick";
        const auto timingLamp = std::find(observer.lamps.begin(), observer.lamps.end(), std::pair{Lamp::Timing, true});
        EXPECT_NE(timingLamp, observer.lamps.end()) << "the timing lamp lights";
        EXPECT_FALSE(engine.midiOut.isOpen(0));
        EXPECT_EQ(engine.midiOut.devices.shown(0), engine.midiOut.devices.noneIndex());
    });
    // The clock plays on: "~ Turbo" still counts.
    const std::uint8_t turbo = locked([&] { return engine.modLists.ValueBus[Source::Turbo]; });
    EXPECT_TRUE(waitUntil([&] { return locked([&] { return engine.modLists.ValueBus[Source::Turbo]; }) != turbo; },
                          kArrivalLimit));

    client.close();
    startServer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(client.open(server));
    locked([&] {
        MidiOut& out = engine.midiOut;
        out.devices.setDevices(engine.midiBackend().outputDevices());
        out.SelectMidiOutDevice(0, out.FindMidiOutDevice(device));
        EXPECT_TRUE(out.isOpen(0)) << (observer.errors.size() > 1 ? observer.errors.back() : "");
    });
    ASSERT_TRUE(client.settle());
    EXPECT_TRUE(clockBytesArrive()) << "the output is back";
    locked([&] {
        engine.clock.StopTimers();
    });
}

}  // namespace
}  // namespace veltmark
