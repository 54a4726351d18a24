// End to end through a real JACK server: the program's ports on one side, a small JACK client of the test on
// the other.
#include "jack/JackFixture.h"

namespace veltmark {
namespace {

using namespace test;

struct JackEndToEndTest : JackFixture {};

// Each kind of message goes out on port 0, from three-byte notes to SysEx and single status bytes;
// the expectation requires the same order with nothing added or lost.
TEST_F(JackEndToEndTest, EveryByteTheProgramSendsArrivesInOrder) {
    settings.values = {{"MidiOutPort0", "JACK: vmtest:in"}};
    engine.midiOut.ListMidiOutDevices(&settings);
    ASSERT_TRUE(engine.midiOut.isOpen(0)) << (observer.errors.empty() ? "" : observer.errors[0]);
    MidiOut& out = engine.midiOut;

    // The filler controllers this sends are cleared from the client once one arrives, so the list
    // below starts empty.
    ASSERT_TRUE(outputCarries());

    const Bytes sysex = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    out.SendMIDI(0, 0x90, 60, 100, 0);
    out.SendMIDI(0, 0xB1, 7, 90, 0);
    // A program change carries one data byte, so the trailing 0 is expected not to arrive: {0xC2,
    // 5}.
    out.SendMIDI(0, 0xC2, 5, 0, 0);
    out.SendMIDI(0, 0xE3, 0, 64, 0);
    out.SendMIDISysEx(0, sysex);
    out.SendMIDI(0, 0xF8, 0, 0, 0);
    out.SendMIDI(0, 0xF4, 0, 0, 0);
    out.SendMIDI(0, 0xF9, 0, 0, 0);
    out.SendMIDI(0, 0xFA, 0, 0, 0);
    out.SendMIDI(0, 0x80, 60, 0, 0);
    const std::vector<Bytes> expected = {{0x90, 60, 100}, {0xB1, 7, 90}, {0xC2, 5}, {0xE3, 0, 64}, sysex,
                                         {0xF8},          {0xF4},        {0xF9},    {0xFA},         {0x80, 60, 0}};
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    EXPECT_EQ(client.received(), expected);
    EXPECT_TRUE(observer.errors.empty());
}

TEST_F(JackEndToEndTest, QueuedOutputArrivesInTimeStampOrder) {
    settings.values = {{"MidiOutPort0", "JACK: vmtest:in"}};
    engine.midiOut.ListMidiOutDevices(&settings);
    ASSERT_TRUE(engine.midiOut.isOpen(0));
    MidiOut& out = engine.midiOut;
    ASSERT_TRUE(outputCarries());

    host.latency = 30;
    // Restarting resets the stamps, and settling afterwards lets the reopened port join the
    // running graph before anything is queued.
    engine.midiOut.StopMIDI();  // time stamps count from a fresh start
    engine.midiOut.StartMIDI();
    ASSERT_TRUE(client.settle());
    out.MidiOutRestart = false;
    host.outTime = 60;  // two ticks: what each queues leaves together, a tick apart
    out.SendMIDI(0, 0x90, 62, 100, 0);
    out.SendMIDI(0, 0x90, 64, 100, 0);
    // Note 60 is sent last but stamped at 30 against 60 for the other two, so arriving first shows
    // delivery by time stamp, not by call order.
    host.outTime = 30;
    out.SendMIDI(0, 0x90, 60, 100, 0);
    out.sendRealtimeBytes();
    const std::vector<Bytes> expected = {{0x90, 60, 100}, {0x90, 62, 100}, {0x90, 64, 100}};
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    EXPECT_EQ(client.received(), expected) << "no filler byte on a port that was sent something";
}

TEST_F(JackEndToEndTest, EveryByteSentToTheProgramArrivesInOrder) {
    std::atomic<int> notices{0};
    // Port 0 adds 1 and any other port adds 100, so a final count equal to the messages sent means
    // exactly one notice per message, all from port 0.
    engine.midiIn.setDataNotice([&](int port) { notices += port == 0 ? 1 : 100; });
    settings.values = {{"MidiInPort0", "JACK: vmtest:out"}};
    engine.midiIn.ListMidiInDevices(&settings);
    ASSERT_TRUE(engine.midiIn.InputOpen[0]) << (observer.errors.empty() ? "" : observer.errors[0]);
    MidiInputPort& port = engine.midiIn.port(0);

    ASSERT_TRUE(inputCarries([&] { return port.queued() > 0; }));
    // The controllers inputCarries sent are drained and the count reset, so only the messages
    // below are compared.
    MidiMessage m;
    while (port.takeOldest(m)) {
    }
    notices = 0;

    const std::vector<Bytes> sent = {{0x90, 60, 100}, {0xB1, 7, 90}, {0xF0, 0x43, 0x10, 0x4C, 0xF7},
                                     {0xF8},          {0xF4},        {0xF9},
                                     {0xFA},          {0xE0, 0, 64}, {0x80, 60, 0}};
    client.send(sent);
    EXPECT_TRUE(waitUntil([&] { return port.queued() >= sent.size(); }, kArrivalLimit));
    std::vector<Bytes> arrived;
    while (port.takeOldest(m)) arrived.push_back(m.bytes);
    EXPECT_EQ(arrived, sent);
    EXPECT_EQ(notices, static_cast<int>(sent.size()));

    // The same road into the engine: a held note, a controller and, in Slave mode, a tick per clock byte.
    engine.midiIn.SetSyncMode(2);
    client.send({{0x93, 64, 99}, {0xB3, 10, 33}, {0xF8}, {0xF8}});
    EXPECT_TRUE(waitUntil([&] { return port.queued() >= 4; }, kArrivalLimit));
    // Handling the queue fills the note and controller tables by channel: 0x93 is channel index 3,
    // and the controller slot is 10 * kChannelSlots + 3.
    engine.midiIn.OnMidiInput(0);
    EXPECT_EQ(engine.midiIn.MidiInLastNote[3], 64);
    EXPECT_EQ(engine.midiIn.MidiInCC[10 * kChannelSlots + 3], 33);
    // One tick per 0xF8 byte: two clock bytes give two ticks.
    EXPECT_EQ(host.ticks, 2);
}

}  // namespace
}  // namespace veltmark
