#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <span>
#include <string>
#include <thread>

#include "platform/MidiBackend.h"
#include "platform/MidiMessage.h"
#include "platform/SpscRing.h"

namespace veltmark {

// What happened on an output port since the notices were last taken.
struct MidiOutputNotices {
    bool sent = false;  // a queued message with a non-zero notice value went out
    bool late = false;  // queued output fell behind its time stamps
    bool busy = false;  // the queue was full and a message was dropped
    std::string error;  // the device failed; empty when it did not
};

// One MIDI output port: the device it is open on, messages sent at once, and messages queued for a moment
// on the steady clock. A device that places messages in time itself (JACK) is handed them as they are
// made; for any other, a thread of the port sends each when its time comes.
//
// Threading: every call comes from one thread at a time (the engine lock serialises them). queue never
// waits: it hands the message over through a lock-free ring.
class MidiOutputPort {
public:
    // A message sent later than this after its time stamp raises the timing notice.
    static constexpr std::chrono::milliseconds kLateTolerance{10};
    static constexpr std::size_t kQueueCapacity = 4096;

    MidiOutputPort() = default;
    ~MidiOutputPort();
    MidiOutputPort(const MidiOutputPort&) = delete;
    MidiOutputPort& operator=(const MidiOutputPort&) = delete;

    // Opens the device, closing whatever the port had open; false, with a description, when it cannot.
    bool open(MidiBackend& backend, const std::string& device, const std::string& portName, std::string& error);
    // Starts afresh: what was queued is dropped and the timing notice can be raised again.
    void start();
    // After a timing notice: the notice can be raised again, while the device stays open and what is
    // queued still goes out.
    void rearmTimingNotice();
    // Drops the queue and closes the device.
    void close();
    // Drops the queued messages not sent yet.
    void reset();
    bool isOpen() const { return connection_ != nullptr; }
    const std::string& device() const { return device_; }

    // Sends at once; false when the port is closed or the device failed (the failure is also a notice).
    bool sendNow(std::span<const std::uint8_t> message);
    // Sends at once, made at madeAt (the deadline of the tick that made it, never ahead of now): a device
    // that places messages in time puts it on the moment madeAt, one device period ahead.
    bool sendMadeAt(const ShortMessage& message, MidiClock::time_point madeAt);
    // Sends at due; a moment already past goes at once. noticeValue 0 raises no sent notice.
    // False when the port is closed or the queue is full.
    bool queue(const ShortMessage& message, MidiClock::time_point due, int noticeValue);

    // Takes the notices raised since the last call.
    MidiOutputNotices takeNotices();

private:
    struct Scheduled {
        ShortMessage message;
        MidiClock::rep due = 0;
        bool notice = false;
        std::uint32_t generation = 0;
    };

    void play();
    void stopPlaying();
    bool deliver(std::span<const std::uint8_t> message);
    void raiseError(const std::string& error);

    std::unique_ptr<MidiOutputConnection> connection_;
    std::string device_;
    bool places_ = false;   // the connection places messages in time; no thread of the port plays
    std::mutex sendMutex_;  // the device sends for one thread at a time
    MidiOutputSignals signals_;

    std::unique_ptr<SpscRing<Scheduled, kQueueCapacity>> ring_ = std::make_unique<SpscRing<Scheduled, kQueueCapacity>>();
    std::counting_semaphore<> wake_{0};
    std::atomic<std::uint32_t> generation_{0};  // queued messages of an older generation are dropped
    std::atomic<std::size_t> waiting_{0};      // queued and not yet sent or dropped
    std::atomic<bool> stopping_{false};
    std::thread player_;

    std::atomic<bool> lateReported_{false};
    std::atomic<bool> busy_{false};
    std::mutex errorMutex_;
    std::string error_;
};

}  // namespace veltmark
