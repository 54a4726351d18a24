#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/MidiBackend.h"
#include "platform/MidiMessage.h"

namespace veltmark {

// One MIDI input port: the device it is open on and the messages received from it, kept in arrival order
// until the program takes them.
//
// Threading: open and close come from one thread at a time (the engine lock serialises them); messages
// arrive on the backend's thread, which then calls the data notice. takeOldest, queued and takeError are
// safe from any thread.
class MidiInputPort {
public:
    // Beyond this many untaken messages, newly arrived ones are dropped.
    static constexpr std::size_t kQueueCapacity = 8192;

    MidiInputPort() = default;
    ~MidiInputPort();
    MidiInputPort(const MidiInputPort&) = delete;
    MidiInputPort& operator=(const MidiInputPort&) = delete;

    // Called on the backend's thread after each message is queued; set it while the port is closed.
    void setDataNotice(std::function<void()> notice) { dataNotice_ = std::move(notice); }

    // Opens the device, closing whatever the port had open; false, with a description, when it cannot.
    bool open(MidiBackend& backend, const std::string& device, const std::string& portName, std::string& error);
    // Closes the device; messages already received stay queued.
    void close();
    bool isOpen() const { return connection_ != nullptr; }
    const std::string& device() const { return device_; }

    // The oldest queued message, removed from the queue, and the moment it arrived; false when there is none.
    bool takeOldest(MidiMessage& into, MidiClock::time_point* receivedAt = nullptr);
    std::size_t queued() const;
    // The failure the device reported since the last call; empty when none.
    std::string takeError();

private:
    struct Received {
        MidiMessage message;
        MidiClock::time_point at;
    };

    void receive(std::span<const std::uint8_t> bytes, MidiClock::time_point at);
    void raiseError(const std::string& error);

    std::unique_ptr<MidiInputConnection> connection_;
    std::string device_;
    std::function<void()> dataNotice_;

    mutable std::mutex queueMutex_;
    std::deque<Received> queue_;
    std::string error_;
};

}  // namespace veltmark
