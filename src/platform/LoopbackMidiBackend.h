#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MidiBackend.h"
#include "platform/MidiMessage.h"

namespace veltmark {

// MIDI devices in memory, for tests and for a program without a MIDI system. Each device is both an
// output and an input: what is sent to output device X arrives at input device X while that is open, and
// the device keeps a log of everything it was sent. Thread-safe.
class LoopbackMidiBackend final : public MidiBackend {
public:
    struct Delivery {
        MidiMessage message;
        std::chrono::steady_clock::time_point at;
    };

    ~LoopbackMidiBackend() override;

    void addDevice(const std::string& name);
    // The device vanishes: it is no longer listed, cannot be opened, and open connections fail to send.
    void removeDevice(const std::string& name);
    // While set, sends to the device fail.
    void failSends(const std::string& name, bool fail);
    // While set, opening the device fails.
    void failOpens(const std::string& name, bool fail);

    // What the device was sent, in order.
    std::vector<Delivery> sent(const std::string& name) const;
    std::vector<MidiMessage> sentMessages(const std::string& name) const;
    // Waits until the device was sent at least count messages; false when the wait timed out.
    bool waitForSent(const std::string& name, std::size_t count, std::chrono::milliseconds timeout) const;
    void clearSent(const std::string& name);
    // How often the device was opened for output.
    int outputOpens(const std::string& name) const;

    // A message arrives at input device name from outside; false when the device is not open for input.
    bool receive(const std::string& name, std::span<const std::uint8_t> bytes);

    std::vector<std::string> outputDevices() override;
    std::vector<std::string> inputDevices() override;
    std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                     MidiOutputSignals& reports, std::string& error) override;
    std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                   MidiReceiver receiver, MidiErrorReceiver onError,
                                                   std::string& error) override;

private:
    class Output;
    class Input;

    struct Device {
        bool present = true;
        bool failSends = false;
        bool failOpens = false;
        int outputOpens = 0;
        std::vector<Delivery> log;
        std::vector<Input*> inputs;
    };

    bool send(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error);
    void detach(const std::string& name, Input* input);

    mutable std::mutex mutex_;
    mutable std::condition_variable sentChanged_;
    std::map<std::string, Device> devices_;
    std::vector<std::string> order_;
};

}  // namespace veltmark
