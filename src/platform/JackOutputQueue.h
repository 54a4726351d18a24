#pragma once
#include <jack/ringbuffer.h>
#include <jack/types.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/MidiMessage.h"
#include "platform/SpscRing.h"

namespace veltmark {

// The MIDI buffer of one process cycle of a JACK output port (jack_midi_event_reserve on it); tests put a
// buffer of their own in its place.
class JackCycleBuffer {
public:
    virtual ~JackCycleBuffer() = default;
    // Room for one event at an offset no earlier than the last; null when the buffer is full.
    virtual std::uint8_t* reserve(jack_nframes_t offset, std::size_t size) = 0;
    // The largest event an empty buffer takes.
    virtual std::size_t largestEvent() const = 0;
};

// What a JACK output has to write: messages of any length that go at once (on the frame of the moment they
// are handed over) and short messages placed on frames of their own. The thread that makes them hands them
// over; the process callback writes, each cycle, those whose frames fall before its end, in frame order
// (equal frames in the order handed over), each at its own offset. Neither side locks or allocates.
//
// Threading: one producing thread at a time (the engine lock serialises them), one process callback.
class JackOutputQueue {
public:
    static constexpr std::size_t kPlacedCapacity = 4096;
    static constexpr std::size_t kAtOnceBytes = 1 << 16;

    // What a cycle did, for the port's notices.
    struct Outcome {
        bool sent = false;     // a placed message with a notice went out
        bool late = false;     // a placed message that reports lateness went out later than the tolerance
        bool dropped = false;  // a placed message found no room and was dropped
    };

    JackOutputQueue();
    ~JackOutputQueue();
    JackOutputQueue(const JackOutputQueue&) = delete;
    JackOutputQueue& operator=(const JackOutputQueue&) = delete;

    // ---- producer --------------------------------------------------------------------------------
    // A message that goes at once, on the frame of the moment it is handed over; false when there is no room.
    bool sendAtOnce(std::span<const std::uint8_t> message, jack_nframes_t frame);
    // False when there is no room.
    bool place(const ShortMessage& message, jack_nframes_t frame, bool notice, bool reportLate);
    // What was placed and has not gone out is dropped.
    void dropPlaced() { generation_.fetch_add(1, std::memory_order_release); }

    // ---- process callback ------------------------------------------------------------------------
    // One cycle of `frames` frames from frame `first`. A frame already past goes at the cycle's start,
    // and a placed message that reports lateness counts as late beyond lateFrames. What the buffer has no
    // room for waits for the next cycle.
    Outcome cycle(jack_nframes_t first, jack_nframes_t frames, jack_nframes_t lateFrames, JackCycleBuffer& buffer);

private:
    struct Placed {
        ShortMessage message;
        jack_nframes_t frame = 0;
        std::uint32_t order = 0;  // hand-over order, shared with the messages that go at once
        bool notice = false;
        bool reportLate = false;
        std::uint32_t generation = 0;
    };
    // Each message that goes at once, in the byte ring before its bytes.
    struct AtOnce {
        std::uint32_t length;
        jack_nframes_t frame;
        std::uint32_t order;
    };

    // The next message that goes at once, when all its bytes are there.
    bool peekAtOnce(AtOnce& head) const;
    // Moves what was handed over into the pending list, kept in frame order; false when one was dropped.
    bool takeHandedOver();

    std::uint32_t nextOrder_ = 0;  // the producer's
    jack_ringbuffer_t* atOnce_;
    SpscRing<Placed, kPlacedCapacity> handedOver_;
    std::atomic<std::uint32_t> generation_{0};

    // The process callback's own.
    std::array<Placed, kPlacedCapacity> pending_{};
    std::size_t pendingCount_ = 0;
    std::uint32_t pendingGeneration_ = 0;
};

}  // namespace veltmark
