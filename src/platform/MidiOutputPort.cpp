/*
 * Sends MIDI either at once, through deliver, which lets only one thread at a time use the
 * device's send, or at a later moment. When the connection places messages in time itself, queue
 * and sendMadeAt hand messages straight to it. Otherwise queue pushes Scheduled items through a
 * single-producer ring to the play thread, which orders them by time in a heap and sends each when
 * it is due. reset raises a generation counter, which makes everything queued before it stale, and
 * releases wake_ to rouse the thread. Notices from both paths collect in atomics and error_ until
 * takeNotices takes them.
 */
#include "platform/MidiOutputPort.h"

#include <algorithm>
#include <vector>

#include "platform/RealTimePriority.h"

namespace veltmark {
namespace {

// Turns the tick count that queue stored back into a time point on MidiClock.
MidiClock::time_point fromCount(MidiClock::rep count) { return MidiClock::time_point(MidiClock::duration(count)); }

}  // namespace

MidiOutputPort::~MidiOutputPort() { close(); }

bool MidiOutputPort::open(MidiBackend& backend, const std::string& device, const std::string& portName,
                          std::string& error) {
    close();
    // The signals are cleared before they are given to the new connection, so notices from the
    // previous device do not carry over.
    signals_.sent = false;
    signals_.late = false;
    signals_.busy = false;
    signals_.gone = false;
    connection_ = backend.openOutput(device, portName, signals_, error);
    if (!connection_) return false;
    device_ = device;
    // This is read once for each open, and it decides whether a player thread is started.
    places_ = connection_->placesInTime();
    {
        std::lock_guard lock(errorMutex_);
        error_.clear();
    }
    // No thread plays now, so this one may empty the ring of what a closed port left.
    Scheduled stale;
    while (ring_->pop(stale)) {
    }
    // Items drained here never reach play, which would otherwise count them down, so the counter
    // is zeroed by hand.
    waiting_ = 0;
    stopping_ = false;
    start();
    if (!places_) player_ = std::thread([this] { play(); });
    return true;
}

void MidiOutputPort::start() {
    rearmTimingNotice();
    reset();
}

void MidiOutputPort::rearmTimingNotice() {
    signals_.late = false;
    lateReported_ = false;
}

void MidiOutputPort::reset() {
    // A connection that places messages is told to drop them. Otherwise the new generation makes
    // play discard its heap, and the release wakes it so that this happens promptly.
    if (places_ && connection_) connection_->dropPlaced();
    generation_.fetch_add(1, std::memory_order_release);
    wake_.release();
}

void MidiOutputPort::close() {
    stopPlaying();
    connection_.reset();
    device_.clear();
    places_ = false;
}

void MidiOutputPort::stopPlaying() {
    // There is no thread when the connection places messages itself or when the port was never
    // opened.
    if (!player_.joinable()) return;
    // stopping_ is set before reset's release, so the woken thread sees it once it has drained the
    // ring, and returns.
    stopping_ = true;
    reset();
    player_.join();
}

bool MidiOutputPort::sendNow(std::span<const std::uint8_t> message) {
    if (!connection_) return false;
    return deliver(message);
}

bool MidiOutputPort::sendMadeAt(const ShortMessage& message, MidiClock::time_point madeAt) {
    if (!connection_) return false;
    // Without placing, madeAt is not used and the message goes out at once.
    if (!places_) return deliver(message.view());
    if (connection_->place(message, madeAt, false, false)) return true;
    busy_ = true;
    return false;
}

bool MidiOutputPort::queue(const ShortMessage& message, MidiClock::time_point due, int noticeValue) {
    if (!connection_) return false;
    if (places_) {
        if (connection_->place(message, due, noticeValue != 0, true)) return true;
        busy_ = true;
        return false;
    }
    const Scheduled item{message, due.time_since_epoch().count(), noticeValue != 0,
                         generation_.load(std::memory_order_acquire)};
    // fetch_add returns the count before the increment. With 4095 already waiting, the message is
    // refused, and the increment is undone on any refusal.
    if (waiting_.fetch_add(1, std::memory_order_relaxed) >= kQueueCapacity - 1 || !ring_->push(item)) {
        waiting_.fetch_sub(1, std::memory_order_relaxed);
        busy_ = true;
        return false;
    }
    // The release wakes play from either its untimed or its timed wait.
    wake_.release();
    return true;
}

bool MidiOutputPort::deliver(std::span<const std::uint8_t> message) {
    std::string error;
    bool ok;
    {
        std::lock_guard lock(sendMutex_);
        // The lock keeps sends from the caller's thread and the player thread from overlapping.
        // The error is raised only after the lock is released.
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
    notices.sent = signals_.sent.exchange(false);
    // lateReported_ stays true after the first report, so later late signals report nothing until
    // rearmTimingNotice clears it.
    notices.late = signals_.late.exchange(false) && !lateReported_.exchange(true);
    // The bitwise | makes both exchanges run. With || the second flag could stay set after the
    // first was already true.
    notices.busy = busy_.exchange(false) | signals_.busy.exchange(false);
    // A gone signal only becomes an error while a connection is open.
    if (connection_ && signals_.gone.exchange(false))
        raiseError("The MIDI device \"" + device_ + "\" is gone: its MIDI system shut down.");
    std::lock_guard lock(errorMutex_);
    notices.error = std::move(error_);
    error_.clear();
    return notices;
}

// The port's thread: keeps the queued messages in a heap by time (equal times in the order queued) and
// sends each when its time comes. The heap's room is taken once, so playing allocates nothing.
void MidiOutputPort::play() {
    // The thread plays whether or not its priority was raised.
    raiseToClockPriority();
    struct Pending {
        Scheduled item;
        std::uint64_t order;
    };
    // std heap functions keep the greatest element under the comparator at the front. With this
    // "later" test, the front is the earliest due time, and equal times are ordered by the order
    // they were queued in.
    const auto later = [](const Pending& a, const Pending& b) {
        return a.item.due != b.item.due ? a.item.due > b.item.due : a.order > b.order;
    };
    std::vector<Pending> pending;
    pending.reserve(kQueueCapacity);
    std::uint64_t order = 0;
    std::uint32_t generation = generation_.load(std::memory_order_acquire);
    bool failed = false;
    for (;;) {
        const std::uint32_t current = generation_.load(std::memory_order_acquire);
        if (current != generation) {
            // A new generation drops every pending message and takes them off the waiting count
            // together.
            waiting_.fetch_sub(pending.size(), std::memory_order_relaxed);
            pending.clear();
            generation = current;
        }
        Scheduled item;
        while (ring_->pop(item)) {
            // Items pushed before a reset carry the old generation and are counted off without
            // being kept.
            if (item.generation != generation) {
                waiting_.fetch_sub(1, std::memory_order_relaxed);
                continue;
            }
            pending.push_back({item, order++});
            std::push_heap(pending.begin(), pending.end(), later);
        }
        // Returning here leaves whatever is pending unsent.
        if (stopping_) return;
        if (pending.empty()) {
            // The semaphore can hold extra releases, so after waking, the loop checks everything
            // again.
            wake_.acquire();
            continue;
        }
        const Scheduled& next = pending.front().item;
        const auto due = fromCount(next.due);
        const auto now = MidiClock::now();
        if (now < due) {
            (void)wake_.try_acquire_until(due);
            continue;
        }
        // For example, a message due at 100 ms but reached at 112 ms is more than 10 ms late and
        // raises the signal.
        if (now - due > kLateTolerance) signals_.late = true;
        // After a failure the device is left alone until the port is reopened: one notice, not one per message.
        if (!failed) {
            failed = !deliver(next.message.view());
            if (!failed && next.notice) signals_.sent = true;
        }
        // The message is removed from the heap even when it was not sent, so the waiting count
        // still drains.
        std::pop_heap(pending.begin(), pending.end(), later);
        pending.pop_back();
        waiting_.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace veltmark
