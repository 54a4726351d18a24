/*
 * Keeps MIDI devices in memory by name. An output connection forwards each send to the backend,
 * which logs it, hands the bytes to every open input of that name and wakes waiters. Input
 * connections register with their device on open and unregister in their destructor. One mutex
 * guards the device map, the listing order and every log.
 */
#include "platform/LoopbackMidiBackend.h"

#include <algorithm>

namespace veltmark {

// Holds only a device name, so a removed or failing device is looked up again on every send.
class LoopbackMidiBackend::Output final : public MidiOutputConnection {
public:
    Output(LoopbackMidiBackend& backend, std::string device) : backend_(backend), device_(std::move(device)) {}
    bool send(std::span<const std::uint8_t> message, std::string& error) override {
        return backend_.send(device_, message, error);
    }

private:
    LoopbackMidiBackend& backend_;
    std::string device_;
};

class LoopbackMidiBackend::Input final : public MidiInputConnection {
public:
    Input(LoopbackMidiBackend& backend, std::string device, MidiReceiver receiver)
        : backend_(backend), device_(std::move(device)), receiver_(std::move(receiver)) {}
    // Unregisters before the members go, so later sends and receives no longer reach this
    // connection.
    ~Input() override { backend_.detach(device_, this); }
    // Stamps each delivery with MidiClock's now, read when the bytes are handed over.
    void deliver(std::span<const std::uint8_t> bytes) { receiver_(bytes, MidiClock::now()); }

private:
    LoopbackMidiBackend& backend_;
    std::string device_;
    MidiReceiver receiver_;
};

LoopbackMidiBackend::~LoopbackMidiBackend() = default;

void LoopbackMidiBackend::addDevice(const std::string& name) {
    std::lock_guard lock(mutex_);
    // order_ keeps names in the order they were first added, so a device that is removed and added
    // again keeps its place in the listing.
    if (!devices_.contains(name)) order_.push_back(name);
    devices_[name].present = true;
}

void LoopbackMidiBackend::removeDevice(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = devices_.find(name); it != devices_.end()) it->second.present = false;
}

void LoopbackMidiBackend::failSends(const std::string& name, bool fail) {
    std::lock_guard lock(mutex_);
    devices_[name].failSends = fail;
}

void LoopbackMidiBackend::failOpens(const std::string& name, bool fail) {
    std::lock_guard lock(mutex_);
    devices_[name].failOpens = fail;
}

std::vector<LoopbackMidiBackend::Delivery> LoopbackMidiBackend::sent(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(name);
    // Returns a copy of the log, so callers read it without holding the lock.
    return it == devices_.end() ? std::vector<Delivery>{} : it->second.log;
}

std::vector<MidiMessage> LoopbackMidiBackend::sentMessages(const std::string& name) const {
    std::vector<MidiMessage> messages;
    for (const Delivery& d : sent(name)) messages.push_back(d.message);
    return messages;
}

bool LoopbackMidiBackend::waitForSent(const std::string& name, std::size_t count,
                                      std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate is checked under the lock on each wake-up from send's notify_all. For a device
    // that does not exist yet, the wait keeps going until the timeout.
    return sentChanged_.wait_for(lock, timeout, [&] {
        const auto it = devices_.find(name);
        return it != devices_.end() && it->second.log.size() >= count;
    });
}

void LoopbackMidiBackend::clearSent(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = devices_.find(name); it != devices_.end()) it->second.log.clear();
}

int LoopbackMidiBackend::outputOpens(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(name);
    return it == devices_.end() ? 0 : it->second.outputOpens;
}

bool LoopbackMidiBackend::receive(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(name);
    if (it == devices_.end() || it->second.inputs.empty()) return false;
    // Each receiver runs while mutex_ is held, in the order the inputs were opened.
    for (Input* input : it->second.inputs) input->deliver(bytes);
    return true;
}

std::vector<std::string> LoopbackMidiBackend::outputDevices() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    // Removed devices stay in the map and in order_; they are only left out here.
    for (const std::string& name : order_)
        if (devices_.at(name).present) names.push_back(name);
    return names;
}

// Every device is both an output and an input, so both lists are the same.
std::vector<std::string> LoopbackMidiBackend::inputDevices() { return outputDevices(); }

std::unique_ptr<MidiOutputConnection> LoopbackMidiBackend::openOutput(const std::string& device,
                                                                      const std::string& /*portName*/,
                                                                      MidiOutputSignals& /*reports*/,
                                                                      std::string& error) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(device);
    // A device that was never added, was removed, or is set to fail opens gets the same error and
    // no connection.
    if (it == devices_.end() || !it->second.present || it->second.failOpens) {
        error = "The MIDI device \"" + device + "\" is not available.";
        return nullptr;
    }
    // Counted only for successful opens.
    ++it->second.outputOpens;
    return std::make_unique<Output>(*this, device);
}

std::unique_ptr<MidiInputConnection> LoopbackMidiBackend::openInput(const std::string& device,
                                                                    const std::string& /*portName*/,
                                                                    MidiReceiver receiver,
                                                                    MidiErrorReceiver /*onError*/,
                                                                    std::string& error) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(device);
    if (it == devices_.end() || !it->second.present || it->second.failOpens) {
        error = "The MIDI device \"" + device + "\" is not available.";
        return nullptr;
    }
    auto input = std::make_unique<Input>(*this, device, std::move(receiver));
    // Stores a raw pointer, which the returned connection's destructor takes out again through
    // detach.
    it->second.inputs.push_back(input.get());
    return input;
}

bool LoopbackMidiBackend::send(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error) {
    std::lock_guard lock(mutex_);
    Device& device = devices_[name];
    if (!device.present || device.failSends) {
        error = "The MIDI device \"" + name + "\" failed to send.";
        return false;
    }
    // Logs, delivers, then wakes waiters, all under one lock, so a waiter that sees the new count
    // also finds the message delivered.
    device.log.push_back({MidiMessage{{bytes.begin(), bytes.end()}}, std::chrono::steady_clock::now()});
    for (Input* input : device.inputs) input->deliver(bytes);
    sentChanged_.notify_all();
    return true;
}

void LoopbackMidiBackend::detach(const std::string& name, Input* input) {
    std::lock_guard lock(mutex_);
    auto& inputs = devices_[name].inputs;
    // Erase-remove drops this input's pointer; the other inputs keep their order.
    inputs.erase(std::remove(inputs.begin(), inputs.end(), input), inputs.end());
}

}  // namespace veltmark
