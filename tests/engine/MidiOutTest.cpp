/*
 * Exercises the engine's MIDI output against a loopback backend that records every message each
 * device is sent, with its arrival time. The fixture restores two devices onto ports from saved
 * settings. The tests then cover how port choices survive devices leaving and returning, how
 * SendMIDI and SendMIDISysEx filter and mask messages, and what the per-tick sendRealtimeBytes
 * adds. They also cover how a host latency delays messages to their time stamps, and how failed
 * and late sends are reported through OnMidiOutputNotices and the MidiOutRestart and TimingError
 * flags. Latency tests poll waitForSent with a five-second limit.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"
#include "platform/LoopbackMidiBackend.h"
#include "support/MidiTestHost.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// An engine with two output devices; port 0 has "Synth A", port 1 "Synth B", ports 2 and 3 none.
struct MidiOutTest : ::testing::Test {
    Engine engine;
    // Raw pointer taken before ownership moves to the engine, so tests can add or remove devices
    // and read what each device was sent.
    LoopbackMidiBackend* backend = nullptr;
    test::MidiTestHost host;
    test::RecordingObserver observer;
    test::MapSettings settings;
    MidiOut& out = engine.midiOut;

    MidiOutTest() {
        auto b = std::make_unique<LoopbackMidiBackend>();
        backend = b.get();
        backend->addDevice("Synth A");
        backend->addDevice("Synth B");
        engine.setMidiBackend(std::move(b));
        engine.setMidiHost(&host);
        engine.setObserver(&observer);
        settings.values = {{"MidiOutPort0", "Synth A"}, {"MidiOutPort1", "Synth B"}};
        out.ListMidiOutDevices(&settings);
        // Replaces the pause between key-off passes with a counter, so AllNotesOff runs at once
        // and the test can check how many pauses it asked for.
        out.keysOffWait = [this](std::chrono::milliseconds) { ++waits; };
    }

    // Drops the arrival times from the backend's record, leaving the bytes of each message sent to
    // the device, in order.
    std::vector<Bytes> sent(const std::string& device) {
        std::vector<Bytes> result;
        for (const MidiMessage& m : backend->sentMessages(device)) result.push_back(m.bytes);
        return result;
    }

    int waits = 0;
};

TEST_F(MidiOutTest, RestoresSavedDevicesAndSavesTheChoiceByName) {
    EXPECT_TRUE(out.isOpen(0));
    EXPECT_TRUE(out.isOpen(1));
    EXPECT_FALSE(out.isOpen(2));
    test::MapSettings saved;
    out.SaveMidiOutPorts(saved);
    // Ports without a device are saved as "None Selected", so all four ports appear in the
    // settings.
    EXPECT_EQ(saved.values, (std::map<std::string, std::string, std::less<>>{{"MidiOutPort0", "Synth A"},
                                                                             {"MidiOutPort1", "Synth B"},
                                                                             {"MidiOutPort2", "None Selected"},
                                                                             {"MidiOutPort3", "None Selected"}}));
    EXPECT_EQ(observer.optionsShown, 0);
}

TEST_F(MidiOutTest, AMissingSavedDeviceOrTheNoSavedPortsSwitchLeavesNoneSelected) {
    settings.values["MidiOutPort0"] = "Unplugged Synth";
    out.ListMidiOutDevices(&settings);
    EXPECT_EQ(out.devices.shown(0), out.devices.noneIndex());
    EXPECT_FALSE(out.isOpen(0));
    EXPECT_EQ(observer.optionsShown, 1) << "no device on port 0: the user is asked to choose";

    // A null settings pointer restores nothing, so every port is left without a device.
    out.ListMidiOutDevices(nullptr);
    for (int p = 0; p < kMidiPorts; ++p) EXPECT_FALSE(out.isOpen(p)) << p;
}

TEST_F(MidiOutTest, ASavedDeviceAbsentAtStartIsKeptAndTakenWhenTheListHasItAgain) {
    settings.values["MidiOutPort2"] = "Later Synth";
    out.ListMidiOutDevices(&settings);
    EXPECT_FALSE(out.isOpen(2));
    test::MapSettings saved;
    out.SaveMidiOutPorts(saved);
    // The saved name is kept although the port is closed.
    EXPECT_EQ(saved.values["MidiOutPort2"], "Later Synth") << "a server that was down loses no choice";

    const int opens = backend->outputOpens("Synth A");
    backend->addDevice("Later Synth");
    // Relisting opens the kept choice on port 2 now that the device exists; Synth A's unchanged
    // open count shows port 0 was not reopened.
    out.RelistMidiOutDevices(backend->outputDevices());
    EXPECT_TRUE(out.isOpen(2));
    EXPECT_EQ(out.devices.entry(out.devices.shown(2)), "Later Synth");
    EXPECT_TRUE(out.isOpen(0)) << "a port whose device stayed is left alone";
    EXPECT_EQ(backend->outputOpens("Synth A"), opens);

    // The user's own choice of "None Selected" is what the settings keep then.
    out.SelectMidiOutDevice(2, out.devices.noneIndex());
    out.SaveMidiOutPorts(saved);
    EXPECT_EQ(saved.values["MidiOutPort2"], "None Selected");
}

TEST_F(MidiOutTest, ADeviceGoneFromTheListClosesItsPortWhichWaitsForIt) {
    backend->removeDevice("Synth A");
    // The port closes and shows no device, yet the saved setting still names "Synth A", so the
    // device's return can restore it.
    out.RelistMidiOutDevices(backend->outputDevices());
    EXPECT_FALSE(out.isOpen(0));
    EXPECT_EQ(out.devices.shown(0), out.devices.noneIndex());
    test::MapSettings saved;
    out.SaveMidiOutPorts(saved);
    EXPECT_EQ(saved.values["MidiOutPort0"], "Synth A");

    // Back, it returns to its port; chosen then on another port, it leaves the first for good.
    backend->addDevice("Synth A");
    out.RelistMidiOutDevices(backend->outputDevices());
    EXPECT_TRUE(out.isOpen(0));
    // Choosing Synth A on port 3 moves it there and makes port 0's empty state a user choice,
    // which the later save records as "None Selected".
    out.SelectMidiOutDevice(3, out.FindMidiOutDevice("Synth A"));
    // Removing Synth B closes port 1, but its saved name stays, as port 0's did above.
    backend->removeDevice("Synth B");
    out.RelistMidiOutDevices(backend->outputDevices());
    EXPECT_TRUE(out.isOpen(3));
    EXPECT_FALSE(out.isOpen(0));
    out.SaveMidiOutPorts(saved);
    EXPECT_EQ(saved.values["MidiOutPort0"], "None Selected");
    EXPECT_EQ(saved.values["MidiOutPort1"], "Synth B");
}

TEST_F(MidiOutTest, TwoPortsSavedWithOneDeviceLeaveItWithTheLowerPort) {
    // Both ports name the same device; the lower port, 1, takes it and port 3 stays closed.
    settings.values = {{"MidiOutPort1", "Synth B"}, {"MidiOutPort3", "Synth B"}};
    out.ListMidiOutDevices(&settings);
    EXPECT_TRUE(out.isOpen(1));
    EXPECT_FALSE(out.isOpen(3));
}

TEST_F(MidiOutTest, ADeviceChosenOnAnotherPortIsTakenFromTheFirst) {
    out.SelectMidiOutDevice(1, out.FindMidiOutDevice("Synth A"));
    EXPECT_TRUE(out.isOpen(1));
    EXPECT_FALSE(out.isOpen(0));
    EXPECT_EQ(out.devices.shown(0), out.devices.noneIndex());
    EXPECT_TRUE(out.MidiOutRestart);
    EXPECT_TRUE(engine.timers.ResetPending) << "\"Reset Modules\" is on by default: the modules resend";
}

TEST_F(MidiOutTest, WithoutLatencyEverythingLeavesAtOnceAndNoFillerByteFollows) {
    // With no latency set on the host, each message goes out from inside SendMIDI, and the tick
    // adds nothing.
    out.SendMIDI(0, 0x90, 60, 100, 0);
    out.SendMIDI(1, 0xB2, 7, 90, 0);
    out.sendRealtimeBytes();
    EXPECT_EQ(sent("Synth A"), (std::vector<Bytes>{{0x90, 60, 100}}));
    EXPECT_EQ(sent("Synth B"), (std::vector<Bytes>{{0xB2, 7, 90}}));
    // PortSent is not set without latency, so no filler byte is due for port 0.
    EXPECT_FALSE(out.PortSent[0]);
}

TEST_F(MidiOutTest, OnlyAMessageWithANonZeroSecondDataByteLightsTheLampWithoutLatency) {
    // A second data byte of 0, as in a note-on with velocity 0, leaves the activity lamp off; 1
    // lights it.
    out.SendMIDI(0, 0x90, 60, 0, 0);
    EXPECT_FALSE(out.MidiOutActivity);
    out.SendMIDI(0, 0x90, 60, 1, 0);
    EXPECT_TRUE(out.MidiOutActivity);
}

TEST_F(MidiOutTest, ChecksThePortAndMasksTheDataBytes) {
    // Ports -1 and 4 are outside 0..3, and 0x40 lacks the top bit of a status byte, so none of the
    // first three calls sends anything.
    out.SendMIDI(-1, 0x90, 1, 1, 0);
    out.SendMIDI(4, 0x90, 1, 1, 0);
    out.SendMIDI(0, 0x40, 1, 1, 0);  // not a status byte
    // Data bytes keep only their low seven bits: 0x1BC & 0x7F = 0x3C (60) and 0x80 & 0x7F = 0.
    out.SendMIDI(0, 0x90, 0x1BC, 0x80, 0);
    // A program change goes out with one data byte: 0xFF is masked to 0x7F and 99 is dropped.
    out.SendMIDI(0, 0xC3, 0xFF, 99, 0);
    EXPECT_EQ(sent("Synth A"), (std::vector<Bytes>{{0x90, 0x3C, 0}, {0xC3, 0x7F}}));
}

TEST_F(MidiOutTest, WithLatencyMessagesAreQueuedAtOutTimeAndAQuietPortGetsTheFillerByte) {
    host.latency = 30;
    host.outTime = 30;
    // With the restart flag set, this SendMIDI restarts the host's time stamps before queuing.
    out.MidiOutRestart = true;
    const auto before = std::chrono::steady_clock::now();
    out.SendMIDI(0, 0x90, 60, 100, 0);
    EXPECT_EQ(host.outTimeRestarts, 1) << "reopening the ports restarts the time stamps";
    EXPECT_TRUE(out.PortSent[0]);
    out.sendRealtimeBytes();
    EXPECT_FALSE(out.PortSent[0]) << "the tick clears what it read";
    ASSERT_TRUE(backend->waitForSent("Synth A", 1, 5s));
    ASSERT_TRUE(backend->waitForSent("Synth B", 1, 5s));
    const auto a = backend->sent("Synth A");
    EXPECT_EQ(a.at(0).message.bytes, (Bytes{0x90, 60, 100}));
    EXPECT_GE(a.at(0).at - before, 30ms) << "the message waits for its time stamp";
    // Port 1 sent nothing in the tick's period, so it gets the single filler byte 0xF9 and port 0
    // gets none.
    EXPECT_EQ(sent("Synth B"), (std::vector<Bytes>{{0xF9}})) << "only the port that got nothing";
    // After another 60 ms port 0 still has one message, so nothing more was queued for it.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(backend->sent("Synth A").size(), 1u);
}

TEST_F(MidiOutTest, TheTickSendsClockOnPortZeroWhenMasterAndActiveSensingWhereAsked) {
    out.SyncMaster = true;
    // Bit 0x1 of a port's MIDIFlags asks for active sensing, 0xFE, on that port; on port 0 the
    // clock byte 0xF8 comes first.
    out.MIDIFlags[0] |= 0x1;
    out.MIDIFlags[1] |= 0x1;
    out.sendRealtimeBytes();
    EXPECT_EQ(sent("Synth A"), (std::vector<Bytes>{{0xF8}, {0xFE}}));
    EXPECT_EQ(sent("Synth B"), (std::vector<Bytes>{{0xFE}}));
}

TEST_F(MidiOutTest, MuteAndShutDownSilenceSendMidiButNotSystemExclusive) {
    const Bytes sysex = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // Each flag is set alone for one pass; sysex gets through both times, so port 0 receives
    // exactly two copies and no note.
    for (bool* flag : {&out.MidiOutMute, &out.SendBlocked}) {
        *flag = true;
        out.SendMIDI(0, 0x90, 60, 100, 0);
        out.SendMIDISysEx(0, sysex);
        *flag = false;
    }
    EXPECT_EQ(sent("Synth A"), (std::vector<Bytes>{sysex, sysex}));
}

TEST_F(MidiOutTest, SystemExclusiveGoesOnlyWholeAndOnlyOnAnOpenPort) {
    out.SendMIDISysEx(2, Bytes{0xF0, 0x01, 0xF7});  // no device
    out.SendMIDISysEx(0, Bytes{0xF0, 0x01});        // no end
    out.SendMIDISysEx(0, Bytes{0x01, 0xF7});        // no start
    EXPECT_TRUE(sent("Synth A").empty());
    // Refused sysex is dropped without any error reaching the observer.
    EXPECT_TRUE(observer.errors.empty());
}

TEST_F(MidiOutTest, AFailedSendIsReportedOnceAndThePortStaysClosed) {
    out.SendMIDI(0, 0x90, 60, 100, 0);  // the first message after the choice reopens the ports
    backend->failSends("Synth A", true);
    const int opens = backend->outputOpens("Synth A");
    // Five failing sends in a row; the failure is reported only when OnMidiOutputNotices runs, and
    // then once.
    for (int i = 0; i < 5; ++i) out.SendMIDI(0, 0x90, 60, 100, 0);
    out.OnMidiOutputNotices();
    ASSERT_EQ(observer.errors.size(), 1u);
    EXPECT_EQ(observer.errors[0].rfind("MIDI Output Error: ", 0), 0u) << observer.errors[0];
    EXPECT_FALSE(out.isOpen(0));
    EXPECT_EQ(out.devices.shown(0), out.devices.noneIndex());
    EXPECT_FALSE(out.MidiOutRestart) << "no reopening of every port for every message";
    EXPECT_TRUE(out.TimingError) << "a device lost while playing shows on the timing lamp";
    // The unchanged open count shows no attempt was made to reopen the failed device.
    EXPECT_EQ(backend->outputOpens("Synth A"), opens);
    EXPECT_TRUE(out.isOpen(1)) << "the other ports carry on";
}

TEST_F(MidiOutTest, FallingBehindAsksForAReopeningAndLightsTheTimingLampUnlessMuted) {
    host.latency = 30;
    // mute and blocked are the flags in force when the notice is handled; lamp is the expected
    // TimingError and unloadWaits the expected count on the host.
    struct Case {
        bool mute, blocked, lamp;
        int unloadWaits;
    };
    for (const Case c : {Case{false, false, true, 0}, Case{true, false, false, 0}, Case{false, true, false, 1}}) {
        // Each case restarts MIDI and clears the flags under test, so one case's notice cannot
        // carry into the next.
        out.StopMIDI();
        out.StartMIDI();
        out.MidiOutRestart = false;
        out.TimingError = false;
        host.unloadWaits = 0;
        std::this_thread::sleep_for(40ms);
        host.outTime = 0;  // a time stamp already 40 ms past
        out.SendMIDI(0, 0x90, 60, 100, 0);
        ASSERT_TRUE(backend->waitForSent("Synth A", 1, 5s));
        // Waiting 20 ms lets the late send raise its notice before it is handled.
        std::this_thread::sleep_for(20ms);
        out.MidiOutMute = c.mute;
        out.SendBlocked = c.blocked;
        out.OnMidiOutputNotices();
        out.MidiOutMute = out.SendBlocked = false;
        // A reopening is asked for in every case; muting or blocking keeps the lamp off, and only
        // the blocked case counts a wait on the host.
        EXPECT_TRUE(out.MidiOutRestart);
        EXPECT_EQ(out.TimingError, c.lamp);
        EXPECT_EQ(host.unloadWaits, c.unloadWaits);
        backend->clearSent("Synth A");
    }
}

TEST_F(MidiOutTest, AllNotesOffSilencesEachOpenPortAsItsOptionsAsk) {
    // Port 0 gets six control messages per channel plus key-offs; port 1 gets one message per
    // channel; ports 2 and 3 send nothing, having no device.
    out.MIDIFlags = {0x4 | 0x10 | 0x8, 0x4, 0x1C, 0x1C};  // ports 2 and 3 have no device
    out.AllNotesOff();

    const std::vector<Bytes> a = sent("Synth A");
    // 16 channels × 6 messages = 96, then 16 channels × 128 key-offs = 2048.
    ASSERT_EQ(a.size(), 16u * 6 + 16u * 128);
    EXPECT_EQ(std::vector<Bytes>(a.begin(), a.begin() + 7),
              (std::vector<Bytes>{{0xB0, 123, 0}, {0xB0, 121, 0}, {0xB0, 7, 112}, {0xB0, 64, 0}, {0xB0, 1, 0},
                                  {0xE0, 0, 64}, {0xB1, 123, 0}}));
    // Keys off: channel by channel, first the middle notes 32..96, then the rest.
    EXPECT_EQ(a[96], (Bytes{0x80, 32, 0}));
    // Channel 0's first pass is notes 32..96, 65 messages, so index 96 + 64 is note 96 and the
    // next message is channel 1's note 32.
    EXPECT_EQ(a[96 + 64], (Bytes{0x80, 96, 0}));
    EXPECT_EQ(a[96 + 65], (Bytes{0x81, 32, 0}));
    // The second pass starts after 16 × 65 first-pass messages with channel 0 note 0; after notes
    // 0..31, 32 messages on, it skips to note 97.
    EXPECT_EQ(a[96 + 16 * 65], (Bytes{0x80, 0, 0}));
    EXPECT_EQ(a[96 + 16 * 65 + 32], (Bytes{0x80, 97, 0}));
    EXPECT_EQ(a.back(), (Bytes{0x8F, 127, 0}));
    EXPECT_EQ(waits, 32) << "a pause after each channel of each pass";

    EXPECT_EQ(sent("Synth B").size(), 16u);
}

TEST_F(MidiOutTest, RemoteTransportGoesToPortZeroOnlyWhenSending) {
    struct Case {
        int modVal;
        std::vector<Bytes> bytes;
    };
    // Only these three values produce a byte; 140 sends nothing.
    const Case cases[] = {{131, {{0xFA}}}, {137, {{0xFB}}}, {138, {{0xFC}}}, {140, {}}};
    for (const Case& c : cases) {
        out.RemoteSend = false;
        out.SendMidiRemote(c.modVal);
        out.RemoteSend = true;
        out.SendMidiRemote(c.modVal);
        // The send made with RemoteSend false adds nothing, so the expected list holds only the
        // send made with it true.
        EXPECT_EQ(sent("Synth A"), c.bytes) << c.modVal;
        backend->clearSent("Synth A");
    }
}

// A message that leaves late raises the timing notice; the restart it asks for only starts the time stamps
// again, so the port is never closed and the next message goes out on time.
TEST_F(MidiOutTest, AfterTheTimingNoticeTheNextMessageGoesOutWithoutReopeningThePort) {
    host.latency = 30;
    out.SendMIDI(0, 0x90, 60, 100, 0);  // the first message after the choice reopens the ports
    ASSERT_TRUE(backend->waitForSent("Synth A", 1, 5s));
    const int opens = backend->outputOpens("Synth A");
    for (int round = 0; round < 2; ++round) {
        const int restarts = host.outTimeRestarts;
        out.TimingError = false;
        host.outTime = -40;  // 40 ms before the time stamps started: late however soon it goes
        out.SendMIDI(0, 0x90, 61, 100, 0);
        // Each round adds one late and one on-time message, so round 0 waits for 2 then 3, and
        // round 1 for 4 then 5.
        ASSERT_TRUE(backend->waitForSent("Synth A", 2 + 2 * round, 5s));
        std::this_thread::sleep_for(20ms);  // the notice is raised just after the send
        out.OnMidiOutputNotices();
        EXPECT_TRUE(out.TimingError) << "round " << round << ": the notice comes again after a restart";
        EXPECT_TRUE(out.MidiOutRestart);

        host.outTime = 30;
        const auto before = std::chrono::steady_clock::now();
        out.SendMIDI(0, 0x90, 62, 100, 0);
        // This send handles the pending restart by only restarting the time stamps.
        EXPECT_FALSE(out.MidiOutRestart);
        EXPECT_EQ(host.outTimeRestarts, restarts + 1) << "the time stamps start again";
        ASSERT_TRUE(backend->waitForSent("Synth A", 3 + 2 * round, 5s));
        EXPECT_GE(backend->sent("Synth A").back().at - before, 30ms) << "on time, not at once";
        EXPECT_TRUE(out.isOpen(0));
        EXPECT_EQ(backend->outputOpens("Synth A"), opens) << "the port was never closed";
    }
    out.OnMidiOutputNotices();
    // Late messages raise TimingError but never an error message.
    EXPECT_TRUE(observer.errors.empty());
}

TEST_F(MidiOutTest, EveryOtherCauseOfARestartStillClosesAndReopensThePorts) {
    out.SendMIDI(0, 0x90, 60, 100, 0);
    for (const bool timingNoticeToo : {false, true}) {
        const int opens = backend->outputOpens("Synth A");
        out.MidiOutRestart = true;  // as a device choice, a start of the clock or a latency change sets it
        // Marking the restart as also asked for by a timing notice does not cancel the full
        // reopening the other cause needs.
        if (timingNoticeToo) out.MidiOutRestart.askAfterTimingNotice();
        out.SendMIDI(0, 0x90, 60, 100, 0);
        // The restart closes and reopens the port, so Synth A's open count rises by exactly one.
        EXPECT_EQ(backend->outputOpens("Synth A"), opens + 1) << timingNoticeToo;
        EXPECT_FALSE(out.MidiOutRestart);
    }
}

}  // namespace
}  // namespace veltmark
