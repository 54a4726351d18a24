#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/MidiMessage.h"

namespace veltmark {

// The time base of MIDI: the steady clock the clock thread sleeps on.
using MidiClock = std::chrono::steady_clock;

// What an output connection reports from threads of its own. Lock-free, so that a real-time thread may
// raise it; the port that opens the connection owns it and outlives the connection.
struct MidiOutputSignals {
    std::atomic<bool> sent{false};  // a placed message with a notice went out
    std::atomic<bool> late{false};  // a placed message went out more than the tolerance after its time
    std::atomic<bool> busy{false};  // the connection's queue was full and a placed message was dropped
    std::atomic<bool> gone{false};  // the device's MIDI system shut down under the connection
};

// An open connection to one output device. The port that owns it never calls it from two threads at once.
class MidiOutputConnection {
public:
    virtual ~MidiOutputConnection() = default;
    // Sends one whole message at once; false, with a description, when the device refused it.
    virtual bool send(std::span<const std::uint8_t> message, std::string& error) = 0;

    // True when the connection places each message at its own time in the device's stream (JACK): the
    // port then hands it timed messages as they are made instead of sending each when it is due.
    virtual bool placesInTime() const { return false; }
    // Places a message at `due`; one already past goes out as soon as the device can take it. A placed
    // message with `notice` raises the sent signal; with `reportLate`, going out late raises the late
    // signal. False when the connection's queue is full.
    virtual bool place(const ShortMessage& /*message*/, MidiClock::time_point /*due*/, bool /*notice*/,
                       bool /*reportLate*/) {
        return false;
    }
    // Drops the placed messages that have not gone out yet.
    virtual void dropPlaced() {}
};

// An open connection to one input device; destroying it closes the device, after which no delivery runs.
class MidiInputConnection {
public:
    virtual ~MidiInputConnection() = default;
};

// Called from a thread of the backend's own: each received message in arrival order with the moment it
// arrived, and failures of the device.
using MidiReceiver = std::function<void(std::span<const std::uint8_t>, MidiClock::time_point)>;
using MidiErrorReceiver = std::function<void(const std::string&)>;

// A system of MIDI devices (the ALSA sequencer, JACK, or memory in tests). Device names are stable across
// runs: the same name opens the same device as long as it is present. portName is how the program's own
// end of the connection is shown to other programs.
class MidiBackend {
public:
    virtual ~MidiBackend() = default;
    virtual std::vector<std::string> outputDevices() = 0;
    virtual std::vector<std::string> inputDevices() = 0;
    // Null, with a description, when the device is absent or refuses to open. The connection reports what
    // happens on its own threads through `reports`.
    virtual std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                             MidiOutputSignals& reports, std::string& error) = 0;
    virtual std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                           MidiReceiver receiver, MidiErrorReceiver onError,
                                                           std::string& error) = 0;
};

}  // namespace veltmark
