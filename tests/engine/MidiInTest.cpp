/*
 * Feeds MIDI bytes through a loopback backend into the engine's MIDI input and checks the tables
 * it fills, NRPN capture, program-change recalls, clock and remote handling, the module passes it
 * triggers and port selection. The fixture clears the data notice, so each receive queues its
 * messages on a device and then runs the handler once, letting a test choose which bytes share one
 * drain. A test host takes the clock, recall and remote-button calls and counts them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/LoopbackMidiBackend.h"
#include "support/MidiTestHost.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Input port 0 on "Keys", port 1 on "Pads", port 2 on "Drums"; a test type in the last MIDI-input slot
// counts the module passes that received MIDI runs.
struct MidiInTest : ::testing::Test {
    Engine engine;
    LoopbackMidiBackend* backend = nullptr;
    test::MidiTestHost host;
    test::RecordingObserver observer;
    MidiIn& in = engine.midiIn;
    // Installed at the last position in sourceOrder(), so its updates count the module passes the
    // input runs.
    test::LevelType& inputType = test::install<test::LevelType>(engine, sourceOrder().back());

    MidiInTest() {
        auto b = std::make_unique<LoopbackMidiBackend>();
        backend = b.get();
        for (const char* name : {"Keys", "Pads", "Drums"}) backend->addDevice(name);
        engine.setMidiBackend(std::move(b));
        engine.setMidiHost(&host);
        engine.setObserver(&observer);
        // These tests run the input handler themselves, at the moments they choose.
        in.setDataNotice({});
        test::MapSettings settings;
        settings.values = {{"MidiInPort0", "Keys"}, {"MidiInPort1", "Pads"}, {"MidiInPort2", "Drums"}};
        // Assigns the three devices to ports 0, 1 and 2 by name.
        in.ListMidiInDevices(&settings);
        inputType.Create();
    }

    // Messages arrive on the port's device, then the input handler runs once.
    void receive(int port, std::initializer_list<Bytes> messages) {
        static const char* devices[] = {"Keys", "Pads", "Drums"};
        for (const Bytes& m : messages) ASSERT_TRUE(backend->receive(devices[port], m));
        in.OnMidiInput(port);
    }
    int passes() { return inputType.at(0)->updates; }
    // Held notes are stored voice-major: voice v of slot s sits at v * kChannelSlots + s.
    std::uint8_t held(int voice, int slot) { return in.MidiInHeldNote[voice * kChannelSlots + slot]; }
};

TEST_F(MidiInTest, ANinthHeldNoteFindsNoVoiceAndChangesNothing) {
    // Eight notes fill all eight voices of slot 0, mask 0xFF.
    for (std::uint8_t n = 60; n < 68; ++n) receive(0, {{0x90, n, 100}});
    EXPECT_EQ(in.MidiInHeldMask[0], 0xFF);
    receive(0, {{0x90, 80, 90}});
    // The ninth note is dropped whole: the last note and velocity still show 67 at 100.
    EXPECT_EQ(in.MidiInLastNote[0], 67);
    EXPECT_EQ(in.MidiInLastVelocity[0], 100);
    for (int v = 0; v < 8; ++v) EXPECT_EQ(held(v, 0), 60 + v);
}

TEST_F(MidiInTest, ARepeatedNoteTakesTwoVoicesAndEachNoteOffReleasesOnlyTheLowest) {
    receive(1, {{0x93, 60, 100}, {0x93, 60, 90}, {0x93, 64, 80}});  // slot 16 + 3
    const int slot = 19;
    // Three note-ons, two of them 60, fill voices 0, 1 and 2.
    EXPECT_EQ(in.MidiInHeldMask[slot], 0b111);
    receive(1, {{0x83, 60, 0}});
    // Note-off 60 clears voice 0 only; the second 60 stays held.
    EXPECT_EQ(in.MidiInHeldMask[slot], 0b110);
    receive(1, {{0x93, 60, 0}});  // a note-on without velocity releases too
    EXPECT_EQ(in.MidiInHeldMask[slot], 0b100);
    EXPECT_EQ(in.MidiInLastNote[slot], 64);
    EXPECT_TRUE(in.MidiInNoteSeen[slot]);
    EXPECT_FALSE(in.MidiInNoteSeen[3]) << "slots are per port and channel";
}

TEST_F(MidiInTest, KeepsTheLastValuesPerChannelSlot) {
    receive(1, {{0xB5, 7, 90}, {0xA5, 61, 33}, {0xC5, 12}, {0xE5, 5, 100}, {0xD5, 99}});
    const int slot = 16 + 5;
    // Controllers and pressure are indexed number * kChannelSlots + slot; bend keeps its second
    // data byte, 100.
    EXPECT_EQ(in.MidiInCC[7 * kChannelSlots + slot], 90);
    EXPECT_EQ(in.MidiInPolyPressure[61 * kChannelSlots + slot], 33);
    EXPECT_EQ(in.MidiInProgram[slot], 12);
    EXPECT_EQ(in.MidiInBend[slot], 100);
    for (int s = 0; s < kChannelSlots; ++s) {
        if (s != slot) {
            EXPECT_EQ(in.MidiInBend[s], 64) << "every slot starts centred; slot " << s;
        }
    }
}

TEST_F(MidiInTest, DataEntryAfterAnNrpnNumberIsCapturedMsbFirstThenWithItsLsb) {
    in.CaptureNRPN();
    // CC 99 and 98 pick NRPN 1, 2; a data entry MSB alone gives 64.
    receive(0, {{0xB0, 99, 1}, {0xB0, 98, 2}, {0xB0, 6, 64}});
    EXPECT_EQ(in.NRPNIn(0, 1, 2), 64);
    receive(0, {{0xB0, 38, 10}});
    EXPECT_EQ(in.NRPNIn(0, 1, 2), 10) << "(64 - 64) * 128 + 10";
    // (0 - 64) * 128 + 0 = -8192: values are centred on an MSB of 64.
    receive(0, {{0xB0, 6, 0}, {0xB0, 38, 0}});
    EXPECT_EQ(in.NRPNIn(0, 1, 2), -8192);

    // An RPN number switches the slot to RPN, which is not captured: nothing changes anywhere.
    receive(0, {{0xB0, 101, 1}, {0xB0, 100, 2}, {0xB0, 6, 5}});
    EXPECT_EQ(in.NRPNIn(0, 1, 2), -8192);
    EXPECT_EQ(in.RPNIn(0, 1, 2), 0);
}

TEST_F(MidiInTest, AProgramChangeChoosesASnapshotOnlyOnTheChosenSlotAndWithinTheCount) {
    in.RunPrgChg = true;
    in.RunPrgChgChan = 16;  // port 1, channel 1
    struct Case {
        int port;
        std::uint8_t status, program;
        std::int16_t snapshots;
        std::int16_t current;
        int recalls;
    };
    // Slot 16 is port 1, channel 1: only program changes there choose a snapshot, and only below
    // SnapshotCount; 5 with 4 snapshots is ignored, with 6 it recalls snapshot 5 once.
    const Case cases[] = {
        {1, 0xC0, 5, 4, 0, 0},  // beyond the snapshot count
        {1, 0xC0, 5, 6, 5, 1},  // recalled
        {1, 0xC0, 5, 6, 5, 1},  // the same program again does nothing more
        {0, 0xC0, 2, 6, 5, 1},  // another slot
        {1, 0xC1, 2, 6, 5, 1},  // another channel
    };
    for (const Case& c : cases) {
        engine.timers.SnapshotCount = c.snapshots;
        receive(c.port, {{c.status, c.program}});
        EXPECT_EQ(engine.timers.CurrentSnapshot, c.current);
        EXPECT_EQ(host.patchRecalls, c.recalls);
    }
    // The fourth case, program 2 on port 0 channel 1, is stored in slot 0 though it chose no
    // snapshot.
    EXPECT_EQ(in.MidiInProgram[0], 2) << "the table changes in every case";
}

TEST_F(MidiInTest, InSlaveModeOnlyPortZeroCarriesTheClock) {
    // Mode 2 makes the engine a clock slave; mode 1 below makes it master.
    in.SetSyncMode(2);
    EXPECT_EQ(host.clockResets, 1) << "a new sync mode restarts the clocks";
    EXPECT_FALSE(engine.midiOut.SyncMaster);
    // Both 0xF8 and 0xF4 on port 1 are ignored.
    receive(1, {{0xF8}, {0xF4}});
    EXPECT_EQ(host.ticks, 0);
    EXPECT_EQ(host.clockResets, 1);
    receive(0, {{0xF8}});
    EXPECT_EQ(host.ticks, 1);
    EXPECT_FALSE(in.MidiInActivity) << "clock bytes do not light the lamp";
    // 0xF4 resets the clocks and each 0xF8 adds a tick.
    receive(0, {{0xF4}, {0xF8}, {0xF8}});
    EXPECT_EQ(host.clockResets, 2);
    EXPECT_EQ(host.ticks, 3);

    in.SetSyncMode(1);
    EXPECT_TRUE(engine.midiOut.SyncMaster);
    receive(0, {{0xF8}});
    EXPECT_EQ(host.ticks, 3) << "a master ignores received clock";
}

TEST_F(MidiInTest, RemoteReceiveDrivesTheComposerFromPortZero) {
    receive(0, {{0xFA}});
    EXPECT_TRUE(host.remoteButtons.empty()) << "remote receive is off";
    // Mode 2 turns remote receive on; ports other than 0 are still ignored.
    in.SetRemoteMode(2);
    receive(2, {{0xFA}, {0xFB}, {0xFC}});
    EXPECT_TRUE(host.remoteButtons.empty());
    receive(0, {{0xFA}, {0xFC}, {0xFB}});
    EXPECT_EQ(host.remoteButtons, (std::vector<std::int16_t>{131, 137, 138, 137}))
        << "Start rewinds and plays, Stop pauses, Continue plays";
}

TEST_F(MidiInTest, RunsTheModulePassOncePerDrainAndOnlyForTheKindsAsked) {
    host.sysFlags = 0x10000;  // only "Note On Trigs"
    // Note-offs, controllers and bend run no pass.
    receive(0, {{0xB0, 1, 1}, {0xB0, 1, 2}, {0xE0, 0, 3}, {0x80, 60, 0}});
    EXPECT_EQ(passes(), 0);
    receive(0, {{0x90, 60, 0}, {0x90, 61, 1}, {0xB0, 1, 3}});
    // Three messages in one drain, one a note-on with velocity, run a single pass.
    EXPECT_EQ(passes(), 1);
    host.sysFlags = 0x400000;  // data entry MSB
    // CC 38, data entry LSB, runs none; CC 6, the MSB, runs one.
    receive(0, {{0xB0, 38, 1}});
    EXPECT_EQ(passes(), 1);
    receive(0, {{0xB0, 6, 1}});
    EXPECT_EQ(passes(), 2);
}

TEST_F(MidiInTest, ADeviceChosenOnAnotherPortIsTakenFromTheFirstAndAFailureClosesThePort) {
    // Keys, on port 0 from the settings, moves to port 3, which closes port 0 and shows it as
    // none.
    in.SelectMidiInDevice(3, in.FindMidiInDevice("Keys"));
    EXPECT_TRUE(in.InputOpen[3]);
    EXPECT_FALSE(in.InputOpen[0]);
    EXPECT_EQ(in.devices.shown(0), in.devices.noneIndex());

    // Pads fails to open: port 0 stays closed and shows none, and the observer gets one error with
    // the MIDI input prefix.
    backend->failOpens("Pads", true);
    in.SelectMidiInDevice(0, in.FindMidiInDevice("Pads"));
    EXPECT_FALSE(in.InputOpen[0]);
    EXPECT_EQ(in.devices.shown(0), in.devices.noneIndex());
    ASSERT_EQ(observer.errors.size(), 1u);
    EXPECT_EQ(observer.errors[0].rfind("MIDI Input Error: ", 0), 0u);
}

}  // namespace
}  // namespace veltmark
