/*
 * Checks MidiInputPort against the loopback backend: backend.receive pushes bytes into the open
 * port, which queues them and calls the data notice once per message. takeOldest drains them in
 * arrival order even after close, a closed port receives nothing, and the queue keeps no more than
 * kQueueCapacity messages.
 */
#include "platform/MidiInputPort.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/LoopbackMidiBackend.h"

namespace veltmark {
namespace {

TEST(MidiInputPort, QueuesMessagesInArrivalOrderAndNoticesEachArrival) {
    LoopbackMidiBackend backend;
    backend.addDevice("Keys");
    MidiInputPort port;
    std::atomic<int> notices{0};
    port.setDataNotice([&] { ++notices; });
    std::string error;
    ASSERT_TRUE(port.open(backend, "Keys", "In A", error)) << error;

    const std::vector<std::vector<std::uint8_t>> arriving = {
        {0x90, 60, 100}, {0xF8}, {0xF0, 0x43, 0x10, 0xF7}, {0xB3, 7, 90}, {0x80, 60, 0}};
    for (const auto& bytes : arriving) ASSERT_TRUE(backend.receive("Keys", bytes));
    // One notice per message, five for five messages.
    EXPECT_EQ(notices, 5);
    EXPECT_EQ(port.queued(), 5u);

    port.close();  // what arrived stays to be taken
    MidiMessage m;
    for (const auto& bytes : arriving) {
        ASSERT_TRUE(port.takeOldest(m));
        EXPECT_EQ(m.bytes, bytes);
    }
    EXPECT_FALSE(port.takeOldest(m));
    EXPECT_FALSE(backend.receive("Keys", arriving[0])) << "a closed port receives nothing";
}

TEST(MidiInputPort, DropsWhatArrivesBeyondItsCapacity) {
    LoopbackMidiBackend backend;
    backend.addDevice("Keys");
    MidiInputPort port;
    std::string error;
    ASSERT_TRUE(port.open(backend, "Keys", "In A", error));
    const std::uint8_t clock[] = {0xF8};
    // Five more than capacity arrive; the queue count stays at capacity, so the excess is dropped.
    for (std::size_t i = 0; i < MidiInputPort::kQueueCapacity + 5; ++i) backend.receive("Keys", clock);
    EXPECT_EQ(port.queued(), MidiInputPort::kQueueCapacity);
}

}  // namespace
}  // namespace veltmark
