#include "platform/MidiOutputPort.h"

#include <algorithm>
#include <vector>

namespace veltmark {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point fromCount(std::int64_t count) { return Clock::time_point(Clock::duration(count)); }

}  // namespace

MidiOutputPort::~MidiOutputPort() { close(); }

bool MidiOutputPort::open(MidiBackend& backend, const std::string& device, const std::string& portName,
                          std::string& error) {
    close();
    connection_ = backend.openOutput(device, portName, error);
    if (!connection_) return false;
    device_ = device;
    {
        std::lock_guard lock(errorMutex_);
        error_.clear();
    }
    // No thread plays now, so this one may empty the ring of what a closed port left.
    Scheduled stale;
    while (ring_->pop(stale)) {
    }
    waiting_ = 0;
    stopping_ = false;
    start();
    player_ = std::thread([this] { play(); });
    return true;
}

void MidiOutputPort::start() {
    timeBase_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    lateReported_ = false;
    reset();
}

void MidiOutputPort::reset() {
    generation_.fetch_add(1, std::memory_order_release);
    wake_.release();
}

void MidiOutputPort::close() {
    stopPlaying();
    connection_.reset();
    device_.clear();
}

void MidiOutputPort::stopPlaying() {
    if (!player_.joinable()) return;
    stopping_ = true;
    reset();
    player_.join();
}

bool MidiOutputPort::sendNow(std::span<const std::uint8_t> message) {
    if (!connection_) return false;
    return deliver(message);
}

bool MidiOutputPort::queue(const ShortMessage& message, std::int32_t timeStamp, int noticeValue) {
    if (!connection_) return false;
    const Scheduled item{message, timeStamp, noticeValue != 0, generation_.load(std::memory_order_acquire)};
    if (waiting_.fetch_add(1, std::memory_order_relaxed) >= kQueueCapacity - 1 || !ring_->push(item)) {
        waiting_.fetch_sub(1, std::memory_order_relaxed);
        busy_ = true;
        return false;
    }
    wake_.release();
    return true;
}

bool MidiOutputPort::deliver(std::span<const std::uint8_t> message) {
    std::string error;
    bool ok;
    {
        std::lock_guard lock(sendMutex_);
        ok = connection_->send(message, error);
    }
    if (!ok) raiseError(error);
    return ok;
}

void MidiOutputPort::raiseError(const std::string& error) {
    std::lock_guard lock(errorMutex_);
    if (error_.empty()) error_ = error.empty() ? "The MIDI device failed." : error;
}

MidiOutputNotices MidiOutputPort::takeNotices() {
    MidiOutputNotices notices;
    notices.sent = sent_.exchange(false);
    notices.late = late_.exchange(false);
    notices.busy = busy_.exchange(false);
    std::lock_guard lock(errorMutex_);
    notices.error = std::move(error_);
    error_.clear();
    return notices;
}

// The port's thread: keeps the queued messages in a heap by time stamp (equal stamps in the order queued)
// and sends each when its time comes. The heap's room is taken once, so playing allocates nothing.
void MidiOutputPort::play() {
    struct Pending {
        Scheduled item;
        std::uint64_t order;
    };
    const auto later = [](const Pending& a, const Pending& b) {
        return a.item.timeStamp != b.item.timeStamp ? a.item.timeStamp > b.item.timeStamp : a.order > b.order;
    };
    std::vector<Pending> pending;
    pending.reserve(kQueueCapacity);
    std::uint64_t order = 0;
    std::uint32_t generation = generation_.load(std::memory_order_acquire);
    bool failed = false;
    for (;;) {
        const std::uint32_t current = generation_.load(std::memory_order_acquire);
        if (current != generation) {
            waiting_.fetch_sub(pending.size(), std::memory_order_relaxed);
            pending.clear();
            generation = current;
        }
        Scheduled item;
        while (ring_->pop(item)) {
            if (item.generation != generation) {
                waiting_.fetch_sub(1, std::memory_order_relaxed);
                continue;
            }
            pending.push_back({item, order++});
            std::push_heap(pending.begin(), pending.end(), later);
        }
        if (stopping_) return;
        if (pending.empty()) {
            wake_.acquire();
            continue;
        }
        const Scheduled& next = pending.front().item;
        const auto due = fromCount(timeBase_.load(std::memory_order_relaxed)) +
                         std::chrono::milliseconds(next.timeStamp);
        const auto now = Clock::now();
        if (now < due) {
            (void)wake_.try_acquire_until(due);
            continue;
        }
        if (now - due > kLateTolerance && !lateReported_.exchange(true)) late_ = true;
        // After a failure the device is left alone until the port is reopened: one notice, not one per message.
        if (!failed) {
            failed = !deliver(next.message.view());
            if (!failed && next.notice) sent_ = true;
        }
        std::pop_heap(pending.begin(), pending.end(), later);
        pending.pop_back();
        waiting_.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace veltmark
