#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace veltmark {

// An open connection to one output device. The port that owns it never calls send from two threads at once.
class MidiOutputConnection {
public:
    virtual ~MidiOutputConnection() = default;
    // Sends one whole message at once; false, with a description, when the device refused it.
    virtual bool send(std::span<const std::uint8_t> message, std::string& error) = 0;
};

// An open connection to one input device; destroying it closes the device, after which no delivery runs.
class MidiInputConnection {
public:
    virtual ~MidiInputConnection() = default;
};

// Called from the backend's own thread: each received message in arrival order, and failures of the device.
using MidiReceiver = std::function<void(std::span<const std::uint8_t>)>;
using MidiErrorReceiver = std::function<void(const std::string&)>;

// A system of MIDI devices (the ALSA sequencer and JACK, or memory in tests). Device names are stable
// across runs: the same name opens the same device as long as it is present. portName is how the program's
// own end of the connection is shown to other programs.
class MidiBackend {
public:
    virtual ~MidiBackend() = default;
    virtual std::vector<std::string> outputDevices() = 0;
    virtual std::vector<std::string> inputDevices() = 0;
    // Null, with a description, when the device is absent or refuses to open.
    virtual std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                             std::string& error) = 0;
    virtual std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                           MidiReceiver receiver, MidiErrorReceiver onError,
                                                           std::string& error) = 0;
};

}  // namespace veltmark
