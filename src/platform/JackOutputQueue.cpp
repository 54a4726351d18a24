/*
 * Queues output for a JACK port from two sources: messages of any length, each behind an AtOnce
 * head in a byte ring locked in memory, and short placed messages, which pass through a
 * single-producer ring into a pending array the callback keeps sorted by frame. Both kinds draw
 * from one hand-over counter, so a cycle can merge the two streams by frame and settle ties by
 * order. dropPlaced only raises a generation number; the callback compares it with the last one it
 * saw and with each item's own, so placed messages are discarded without the producer touching the
 * pending array.
 */
#include "platform/JackOutputQueue.h"

#include <algorithm>
#include <new>

#include "platform/JackTimeline.h"

namespace veltmark {
namespace {

// a before b in the order of hand-over, which wraps after 2^32 messages.
bool handedOverBefore(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(b - a) > 0; }

}  // namespace

JackOutputQueue::JackOutputQueue() : atOnce_(jack_ringbuffer_create(kAtOnceBytes)) {
    if (!atOnce_) throw std::bad_alloc();
    // Kept in memory, so that the process callback never waits for a page.
    jack_ringbuffer_mlock(atOnce_);
}

JackOutputQueue::~JackOutputQueue() { jack_ringbuffer_free(atOnce_); }

bool JackOutputQueue::sendAtOnce(std::span<const std::uint8_t> message, jack_nframes_t frame) {
    const AtOnce head{static_cast<std::uint32_t>(message.size()), frame, nextOrder_};
    // An empty message writes nothing and still counts as sent.
    if (head.length == 0) return true;
    if (jack_ringbuffer_write_space(atOnce_) < sizeof head + head.length) return false;
    // An order number is used up only once room is found.
    ++nextOrder_;
    // The head first: the callback takes a message only once all its bytes are there.
    jack_ringbuffer_write(atOnce_, reinterpret_cast<const char*>(&head), sizeof head);
    jack_ringbuffer_write(atOnce_, reinterpret_cast<const char*>(message.data()), head.length);
    return true;
}

bool JackOutputQueue::place(const ShortMessage& message, jack_nframes_t frame, bool notice, bool reportLate) {
    // Each item carries the generation current at hand-over, so a later dropPlaced makes it stale.
    if (!handedOver_.push({message, frame, nextOrder_, notice, reportLate, generation_.load(std::memory_order_acquire)}))
        return false;
    ++nextOrder_;
    return true;
}

bool JackOutputQueue::peekAtOnce(AtOnce& head) const {
    return jack_ringbuffer_peek(atOnce_, reinterpret_cast<char*>(&head), sizeof head) == sizeof head &&
           jack_ringbuffer_read_space(atOnce_) >= sizeof head + head.length;
}

JackOutputQueue::Outcome JackOutputQueue::cycle(jack_nframes_t first, jack_nframes_t frames,
                                                jack_nframes_t lateFrames, JackCycleBuffer& buffer) {
    Outcome outcome;
    // Taken first, so a drop made since the last cycle empties pending before anything is written.
    outcome.dropped = !takeHandedOver();
    const auto end = static_cast<std::int64_t>(frames);
    std::size_t written = 0;
    jack_nframes_t lastOffset = 0;
    for (;;) {
        AtOnce head{};
        const bool atOnce = peekAtOnce(head);
        const bool placed = written < pendingCount_;
        if (!atOnce && !placed) break;
        // The two streams are each in frame order; merge them, equal frames in the order handed over.
        bool takePlaced = placed;
        if (atOnce && placed) {
            const Placed& p = pending_[written];
            const std::int64_t a = framesAfter(first, head.frame), b = framesAfter(first, p.frame);
            takePlaced = b < a || (b == a && handedOverBefore(p.order, head.order));
        }
        const std::int64_t at = framesAfter(first, takePlaced ? pending_[written].frame : head.frame);
        // Both streams are in frame order, so once the next message falls at or past the cycle's
        // end, nothing after it belongs in this cycle.
        if (at >= end) break;
        // Past frames clamp to offset 0, and offsets never fall below the last one written, as
        // reserve requires. With first = 1000 and frames = 256, a placed frame of 1010 and an
        // at-once frame of 1005 put the at-once message at offset 5 and the placed one at 10.
        const jack_nframes_t offset = std::max(lastOffset, static_cast<jack_nframes_t>(std::max<std::int64_t>(at, 0)));
        if (takePlaced) {
            const Placed& p = pending_[written];
            std::uint8_t* room = buffer.reserve(offset, p.message.length);
            // A full buffer ends the cycle; the message stays at pending_[written] for the next
            // one.
            if (!room) break;
            std::copy_n(p.message.bytes.begin(), p.message.length, room);
            if (p.notice) outcome.sent = true;
            // It is late only when its frame lay more than lateFrames before the cycle's start.
            if (p.reportLate && at < -static_cast<std::int64_t>(lateFrames)) outcome.late = true;
            ++written;
        } else if (head.length > buffer.largestEvent()) {
            // No cycle could ever carry it.
            jack_ringbuffer_read_advance(atOnce_, sizeof head + head.length);
            continue;
        } else {
            std::uint8_t* room = buffer.reserve(offset, head.length);
            if (!room) break;
            jack_ringbuffer_read_advance(atOnce_, sizeof head);
            jack_ringbuffer_read(atOnce_, reinterpret_cast<char*>(room), head.length);
        }
        lastOffset = offset;
    }
    // The unwritten pending messages move to the front in their order.
    std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(written),
              pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_), pending_.begin());
    pendingCount_ -= written;
    return outcome;
}

bool JackOutputQueue::takeHandedOver() {
    const std::uint32_t generation = generation_.load(std::memory_order_acquire);
    // A drop seen now empties everything pending from earlier generations.
    if (generation != pendingGeneration_) {
        pendingCount_ = 0;
        pendingGeneration_ = generation;
    }
    bool kept = true;
    Placed item;
    while (handedOver_.pop(item)) {
        if (item.generation != pendingGeneration_) {
            // Placed before a drop: gone. Placed after a drop this cycle has not seen yet: the drop applies now.
            if (static_cast<std::int32_t>(item.generation - pendingGeneration_) < 0) continue;
            pendingCount_ = 0;
            pendingGeneration_ = item.generation;
        }
        // A full pending array loses the item but draining goes on, so the hand-over ring is still
        // emptied.
        if (pendingCount_ == kPlacedCapacity) {
            kept = false;
            continue;
        }
        std::size_t i = pendingCount_++;
        // Insertion from the back: entries with later frames move up one place while equal frames
        // stay ahead of the new item, so ties keep hand-over order.
        for (; i > 0 && framesAfter(item.frame, pending_[i - 1].frame) > 0; --i) pending_[i] = pending_[i - 1];
        pending_[i] = item;
    }
    return kept;
}

}  // namespace veltmark
