/*
 * Checks the library's MIDI functions against in-memory devices rather than real ports. The
 * fixture opens loopback outputs and adds inputs named "In 0" .. "In 3". It then feeds saved
 * settings to ListMidiInDevices, so input port p listens to "In p". sent() collects each output's
 * bytes and clears them, so every call sees only what went out since the last one. play() queues
 * raw messages on an input and calls OnMidiInput at once, so the next eval reads them without
 * waiting on a clock.
 */
#include <initializer_list>

#include "LibraryFixture.h"
#include "support/LoopbackPorts.h"

namespace veltmark::userfunc::test {
namespace {

using veltmark::test::MapSettings;
using veltmark::test::MidiTestHost;
using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<Bytes>;

// The library with its engine's ports on in-memory devices: outputs "Out 0" .. "Out 3", inputs "In 0" .. "In 3".
struct MidiFunctions : LibraryFixture {
    MidiTestHost host;
    LoopbackMidiBackend& backend = veltmark::test::openLoopbackOutputs(engine);

    MidiFunctions() {
        engine.setMidiHost(&host);
        engine.midiIn.setDataNotice({});
        MapSettings saved;
        for (int p = 0; p < kMidiPorts; ++p) {
            backend.addDevice("In " + std::to_string(p));
            saved.values["MidiInPort" + std::to_string(p)] = "In " + std::to_string(p);
        }
        // The saved "MidiInPort" values bind each input port to its loopback device by name.
        engine.midiIn.ListMidiInDevices(&saved);
    }
    ~MidiFunctions() override { engine.setMidiHost(nullptr); }

    Messages sent(int port) {
        Messages m;
        for (const MidiMessage& message : backend.sentMessages(veltmark::test::outName(port))) m.push_back(message.bytes);
        backend.clearSent(veltmark::test::outName(port));
        return m;
    }
    void play(int port, std::initializer_list<Bytes> messages) {
        for (const Bytes& m : messages) ASSERT_TRUE(backend.receive("In " + std::to_string(port), m));
        engine.midiIn.OnMidiInput(port);
    }
};

TEST_F(MidiFunctions, ChannelMessagesWrapTheirArgumentsAndGoOutOnTheirPort) {
    eval("MIDICtrl(1, 2, 7, 100)");
    EXPECT_EQ(sent(1), (Messages{{0xB2, 7, 100}}));
    // Every argument wraps: port 5 to 1, channel 18 to 2, controller 135 to 7 and value 200 to 72.
    eval("MIDICtrl(5, 18, 135, 200)");
    EXPECT_EQ(sent(1), (Messages{{0xB2, 7, 72}}));
    // The status 0x95 keeps its note-on type, and channel 3 replaces its low nibble, giving 0x93.
    eval("MIDIMsg(0, 3, 149, 60, 100), MIDIPoly(2, 0, 60, 33)");  // 149 is 0x95
    EXPECT_EQ(sent(0), (Messages{{0x93, 60, 100}}));
    EXPECT_EQ(sent(2), (Messages{{0xA0, 60, 33}}));
    // Only channel messages: no system message, no data byte as a status.
    eval("MIDIMsg(0, 0, 255, 0, 0), MIDIMsg(0, 0, 240, 1, 2), MIDIMsg(0, 0, 0, 60, 100)");
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(MidiFunctions, NrpnOutSendsTheParameterThenTheValue) {
    struct Case {
        const char* call;
        Messages controllers;
    };
    // Five arguments send NRPN controllers 99 and 98, then data entry 6. A seventh argument of 1
    // switches to RPN controllers 101 and 100, and a sixth argument adds the fine value on 38.
    const Case cases[] = {
        {"NRPNOut(0, 0, 1, 2, 64)", {{0xB0, 99, 1}, {0xB0, 98, 2}, {0xB0, 6, 64}}},
        {"NRPNOut(0, 0, 1, 2, 64, 5, 1)", {{0xB0, 101, 1}, {0xB0, 100, 2}, {0xB0, 6, 64}, {0xB0, 38, 5}}},
        {"NRPNOut(0, 0, 9999, 100, 64)", {{0xB0, 99, 64}, {0xB0, 98, 100}, {0xB0, 6, 64}}},
        {"NRPNOut(0, 0, 1, 2, 9999, -1)", {{0xB0, 99, 1}, {0xB0, 98, 2}, {0xB0, 6, 63}, {0xB0, 38, 127}}},
        {"NRPNOut(0, 0, 9999, 5000, 64)", {}},
        {"NRPNOut(0, 0, 1, 2, 9999)", {}},
    };
    for (const Case& c : cases) {
        eval(c.call);
        EXPECT_EQ(sent(0), c.controllers) << c.call;
    }
}

TEST_F(MidiFunctions, InputsReadWhatTheirSlotReceived) {
    // The first read only starts capturing this parameter and gives 0; later reads see what
    // arrived.
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4)"), 0);  // starts the capture
    play(1, {{0xB2, 99, 3}, {0xB2, 98, 4}, {0xB2, 6, 70}});
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4)"), 70);
    play(1, {{0xB2, 38, 5}});
    EXPECT_EQ(eval("NRPNIn(5, 18, 131, 132)"), 773);
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4, 0, 1)"), 773);
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4)"), 0);
    // An RPN of the same number is kept apart.
    eval("NRPNIn(1, 2, 3, 4, 1)");
    play(1, {{0xB2, 101, 3}, {0xB2, 100, 4}, {0xB2, 6, 9}});
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4, 1)"), 9);
    EXPECT_EQ(eval("NRPNIn(1, 2, 3, 4)"), 0);

    play(3, {{0xB4, 21, 99}, {0xA4, 60, 44}});
    EXPECT_EQ(eval("MIDICtrlIn(3, 4, 21)"), 99);
    // The arguments wrap as in output: port 7 to 3, channel 20 to 4 and key 188 to 60. A channel
    // that received nothing, 5, gives 0.
    EXPECT_EQ(eval("MIDIPolyIn(7, 20, 188)"), 44);
    EXPECT_EQ(eval("MIDICtrlIn(3, 5, 21)"), 0);
}

TEST_F(MidiFunctions, KeysOffGivesTheHeldVoicesOnceAndSendsNothing) {
    play(0, {{0x92, 60, 100}, {0x92, 62, 100}, {0x92, 64, 100}, {0x82, 62, 0}});
    // A second call gives 0, so each held key is reported once. Nothing is sent, so the keys are
    // not turned off on the port.
    EXPECT_EQ(eval("MIDIKeysOff(0, 2)"), 5);
    EXPECT_EQ(eval("MIDIKeysOff(0, 2)"), 0);
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(MidiFunctions, OutputIsRecordedOnTheLibrarysOwnTrack) {
    // The library keeps its track through a new registration. The recorder then hands out a
    // different number, so that track stays reserved.
    const std::int16_t track = uf.UFTrack;
    EXPECT_GE(track, 0);
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(uf.UFTrack, track);
    EXPECT_NE(engine.midiRecorder.PopTrackNumber(), track);
}

}  // namespace
}  // namespace veltmark::userfunc::test
