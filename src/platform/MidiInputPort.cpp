/*
 * Queues the messages that the backend's thread hands to receive, under queueMutex_, until the
 * program takes them oldest first with takeOldest. The backend's error callback leads to
 * raiseError, which keeps the first failure until takeError takes it. open registers lambdas that
 * capture this, so the connection is reset by close, which the destructor also calls.
 */
#include "platform/MidiInputPort.h"

namespace veltmark {

MidiInputPort::~MidiInputPort() { close(); }

bool MidiInputPort::open(MidiBackend& backend, const std::string& device, const std::string& portName,
                         std::string& error) {
    // Whatever was open is closed and its device name cleared first. If the new open fails, the
    // port stays closed.
    close();
    connection_ = backend.openInput(
        device, portName, [this](std::span<const std::uint8_t> bytes, MidiClock::time_point at) { receive(bytes, at); },
        [this](const std::string& e) { raiseError(e); }, error);
    if (!connection_) return false;
    device_ = device;
    return true;
}

void MidiInputPort::close() {
    connection_.reset();
    device_.clear();
}

void MidiInputPort::receive(std::span<const std::uint8_t> bytes, MidiClock::time_point at) {
    if (bytes.empty()) return;
    {
        std::lock_guard lock(queueMutex_);
        // When the queue is full, the new message is the one dropped, so the messages already
        // queued keep their order.
        if (queue_.size() >= kQueueCapacity) return;
        queue_.push_back({MidiMessage{{bytes.begin(), bytes.end()}}, at});
    }
    // The notice is called after the lock is released, so it may call takeOldest or queued without
    // deadlocking on the non-recursive mutex.
    if (dataNotice_) dataNotice_();
}

bool MidiInputPort::takeOldest(MidiMessage& into, MidiClock::time_point* receivedAt) {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return false;
    into = std::move(queue_.front().message);
    if (receivedAt) *receivedAt = queue_.front().at;
    queue_.pop_front();
    return true;
}

std::size_t MidiInputPort::queued() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void MidiInputPort::raiseError(const std::string& error) {
    std::lock_guard lock(queueMutex_);
    // Only the first failure is kept until it is taken. An empty description is replaced by a
    // general one.
    if (error_.empty()) error_ = error.empty() ? "The MIDI device failed." : error;
}

std::string MidiInputPort::takeError() {
    std::lock_guard lock(queueMutex_);
    // The string is cleared after the move because a moved-from string is left in an unspecified
    // state.
    std::string error = std::move(error_);
    error_.clear();
    return error;
}

}  // namespace veltmark
