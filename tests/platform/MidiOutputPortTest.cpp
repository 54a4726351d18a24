/*
 * Drives MidiOutputPort through the loopback backend: sendNow delivers at once, queue holds
 * time-stamped messages for the port's own thread to send at or after their moment, and
 * takeNotices reports and clears the sent, late, busy and error flags. The fixture opens the port
 * on "Synth"; restart starts it again and resets the reference moment. Several tests sleep briefly
 * because notices are raised on the port's thread just after a send.
 */
#include "platform/MidiOutputPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/LoopbackMidiBackend.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;

// The moment `ms` milliseconds after `from`.
MidiClock::time_point at(MidiClock::time_point from, int ms) { return from + std::chrono::milliseconds(ms); }

struct OutputPortTest : ::testing::Test {
    LoopbackMidiBackend backend;
    MidiOutputPort port;

    OutputPortTest() {
        backend.addDevice("Synth");
        std::string error;
        EXPECT_TRUE(port.open(backend, "Synth", "Out A", error)) << error;
    }

    // The messages as the loopback device received them, in order.
    std::vector<MidiMessage> sent() { return backend.sentMessages("Synth"); }
    // Starts the port afresh; the tests' time stamps count from here.
    void restart() {
        port.start();
        start = MidiClock::now();
    }

    // Set when the fixture is built, so a test that never calls restart counts from construction.
    MidiClock::time_point start = MidiClock::now();
};

MidiMessage msg(std::initializer_list<std::uint8_t> bytes) { return MidiMessage{bytes}; }

TEST_F(OutputPortTest, SendsAtOnceInTheOrderGiven) {
    const std::uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_TRUE(port.sendNow(ShortMessage::make(0x90, 60, 100).view()));
    EXPECT_TRUE(port.sendNow(sysex));
    EXPECT_TRUE(port.sendNow(ShortMessage::make(0xF8).view()));
    EXPECT_EQ(sent(), (std::vector<MidiMessage>{msg({0x90, 60, 100}), msg({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                                                msg({0xF8})}));
}

TEST_F(OutputPortTest, PlaysQueuedMessagesInTimeStampOrderAndNeverEarly) {
    const auto started = MidiClock::now();
    restart();
    // Equal stamps leave in the order queued; a later stamp queued first still waits for its time.
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 3, 1), at(started, 60), 1));
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 1, 1), at(started, 30), 1));
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 2, 1), at(started, 30), 1));
    // Waits up to five seconds for three deliveries, then checks each left no earlier than its
    // stamp.
    ASSERT_TRUE(backend.waitForSent("Synth", 3, 5s));
    const auto deliveries = backend.sent("Synth");
    ASSERT_EQ(deliveries.size(), 3u);
    const std::int32_t stamps[] = {30, 30, 60};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(deliveries[i].message.data1(), i + 1);
        EXPECT_GE(deliveries[i].at - started, std::chrono::milliseconds(stamps[i])) << "message " << i;
    }
}

TEST_F(OutputPortTest, ResetAndCloseDropWhatIsStillQueued) {
    restart();
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 1, 1), at(start, 100), 1));
    // Drops the first message; close then drops the second, and the 150 ms sleep passes both 100
    // ms stamps to show neither was sent.
    port.reset();
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 2, 1), at(start, 100), 1));
    port.close();
    EXPECT_FALSE(port.isOpen());
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(port.queue(ShortMessage::make(0x90, 3, 1), at(start, 0), 1)) << "a closed port takes nothing";
    EXPECT_FALSE(port.sendNow(ShortMessage::make(0x90, 3, 1).view()));
}

TEST_F(OutputPortTest, ReportsSentOnlyForNonZeroNoticeValues) {
    restart();
    // Notice value 0, so this send raises no sent notice.
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 60, 0), at(start, 0), 0));
    ASSERT_TRUE(backend.waitForSent("Synth", 1, 5s));
    EXPECT_FALSE(port.takeNotices().sent);
    ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 60, 9), at(start, 0), 9));
    ASSERT_TRUE(backend.waitForSent("Synth", 2, 5s));
    std::this_thread::sleep_for(20ms);  // the notice is raised just after the send
    EXPECT_TRUE(port.takeNotices().sent);
    EXPECT_FALSE(port.takeNotices().sent) << "taking a notice clears it";
}

TEST_F(OutputPortTest, AStampAlreadyPastGoesAtOnceAndRaisesTheTimingNoticeOnce) {
    restart();
    // After 60 ms the stamps of 0 and 10 ms are both past, so both go at once and raise the late
    // notice.
    std::this_thread::sleep_for(60ms);
    ASSERT_TRUE(port.queue(ShortMessage::make(0xB0, 7, 1), at(start, 0), 0));
    ASSERT_TRUE(port.queue(ShortMessage::make(0xB0, 7, 2), at(start, 10), 0));
    ASSERT_TRUE(backend.waitForSent("Synth", 2, 5s));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(port.takeNotices().late);
    ASSERT_TRUE(port.queue(ShortMessage::make(0xB0, 7, 3), at(start, 0), 0));
    ASSERT_TRUE(backend.waitForSent("Synth", 3, 5s));
    std::this_thread::sleep_for(20ms);
    // Once taken, the late notice stays down for later late messages until restart.
    EXPECT_FALSE(port.takeNotices().late) << "until the port starts again";
    restart();
    std::this_thread::sleep_for(60ms);
    ASSERT_TRUE(port.queue(ShortMessage::make(0xB0, 7, 4), at(start, 0), 0));
    ASSERT_TRUE(backend.waitForSent("Synth", 4, 5s));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(port.takeNotices().late);
}

TEST_F(OutputPortTest, AFullQueueRefusesTheMessageAndRaisesTheBusyNotice) {
    restart();
    int taken = 0;
    // Stamps a minute ahead keep everything queued while the loop overfills it.
    for (std::size_t i = 0; i < MidiOutputPort::kQueueCapacity + 10; ++i)
        taken += port.queue(ShortMessage::make(0x90, 1, 1), at(start, 60000), 1) ? 1 : 0;
    EXPECT_LT(taken, static_cast<int>(MidiOutputPort::kQueueCapacity + 10));
    EXPECT_TRUE(port.takeNotices().busy);
}

TEST_F(OutputPortTest, AFailingDeviceGivesOneErrorNotice) {
    // Makes every send to the device fail; the error text names the device and is reported once.
    backend.failSends("Synth", true);
    EXPECT_FALSE(port.sendNow(ShortMessage::make(0x90, 60, 1).view()));
    const MidiOutputNotices first = port.takeNotices();
    EXPECT_NE(first.error.find("Synth"), std::string::npos) << first.error;
    EXPECT_TRUE(port.takeNotices().error.empty());

    restart();
    // Queued sends fail on the port's thread; that failure too is reported once.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(port.queue(ShortMessage::make(0x90, 60, 1), at(start, 0), 1));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(port.takeNotices().error.empty());
    EXPECT_TRUE(port.takeNotices().error.empty()) << "the port's thread reports a failing device once";
}

TEST(MidiOutputPort, OpeningAnAbsentDeviceFailsWithAReason) {
    LoopbackMidiBackend backend;
    MidiOutputPort port;
    std::string error;
    // Opening a device the backend does not have fails, leaves the port closed and names the
    // device in the error.
    EXPECT_FALSE(port.open(backend, "Gone", "Out A", error));
    EXPECT_FALSE(port.isOpen());
    EXPECT_NE(error.find("Gone"), std::string::npos);
}

}  // namespace
}  // namespace veltmark
