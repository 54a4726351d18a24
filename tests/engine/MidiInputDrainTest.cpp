/*
 * Checks that a MIDI message arriving from a loopback input device is not handled when it is
 * received, and only reaches the engine's per-slot note and velocity state once the manually
 * driven clock advances; "Keys" is first restored to an input port from saved settings.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/LoopbackMidiBackend.h"
#include "support/ManualEngine.h"
#include "support/MidiTestHost.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;

TEST(MidiInputDrain, ReceivedMessagesAreHandledOnTheClockThreadsNextTurn) {
    test::ManualEngine clocked;
    Engine& engine = clocked.engine;
    auto backend = std::make_unique<LoopbackMidiBackend>();
    LoopbackMidiBackend& devices = *backend;
    devices.addDevice("Keys");
    engine.setMidiBackend(std::move(backend));
    test::MapSettings saved;
    saved.values = {{"MidiInPort1", "Keys"}};
    {
        std::lock_guard lock(engine.mutex);
        engine.midiIn.ListMidiInDevices(&saved);
        engine.midiIn.OpenMidiInputs();
    }
    const std::uint8_t noteOn[] = {0x91, 60, 99};  // channel 2 on port 1: slot 17
    ASSERT_TRUE(devices.receive("Keys", noteOn));
    EXPECT_EQ(engine.midiIn.MidiInLastNote[17], 0);  // nothing runs outside the clock thread
    // Advancing the manual clock by 1 ms gives the clock thread one turn, and that turn applies
    // the queued note-on.
    clocked.manual.advance(1ms);
    EXPECT_EQ(engine.midiIn.MidiInLastNote[17], 60);
    EXPECT_EQ(engine.midiIn.MidiInLastVelocity[17], 99);
}

}  // namespace
}  // namespace veltmark
