// Where JACK output lands: moments of the steady clock as frames, and each cycle's messages at their
// offsets, against a JACK time base and a cycle buffer of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "platform/JackOutputQueue.h"
#include "platform/JackTimeline.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// At 48 kHz one millisecond is 48 frames, and a 256-frame period is the cycle length the tests
// expect every output frame to be pushed ahead by.
constexpr jack_nframes_t kRate = 48000;
constexpr jack_nframes_t kPeriod = 256;

// A server at 48 kHz whose frame 0 was at JACK time 1 s; its clock stands where the test puts it, and its
// estimate of the frame at a moment is off by `jitter` frames.
struct FakeTimeBase final : JackTimeBase {
    // JACK time of frame 0, in microseconds; `clock` starts half a second later, so
    // framesAt(clock) is 500,000 * 48,000 / 1,000,000 = 24,000.
    static constexpr jack_time_t kStart = 1'000'000;
    jack_time_t clock = kStart + 500'000;
    std::int64_t jitter = 0;

    jack_time_t now() const override { return clock; }
    // Truncates the scaled time and then adds `jitter`, so kStart + 20,833 us gives 999 frames,
    // not 1,000; the tests only pass times at or after kStart.
    jack_nframes_t framesAt(jack_time_t t) const override {
        return static_cast<jack_nframes_t>(static_cast<std::int64_t>((t - kStart) * kRate / 1'000'000) + jitter);
    }
    // Inverse of framesAt without jitter: frame 24,000 gives 24,000 * 1,000,000 / 48,000 = 500,000
    // us after kStart.
    jack_time_t timeAt(jack_nframes_t frame) const override { return kStart + jack_time_t{frame} * 1'000'000 / kRate; }
    jack_nframes_t periodFrames() const override { return kPeriod; }
    jack_nframes_t sampleRate() const override { return kRate; }
};

// One cycle's MIDI buffer, with room for `room` events.
struct FakeBuffer final : JackCycleBuffer {
    struct Event {
        jack_nframes_t offset;
        Bytes bytes;
    };
    struct Reserved {
        jack_nframes_t offset;
        std::size_t from, size;
    };
    // `room` caps the event count and `storage` the total bytes; reserve returns nullptr when
    // either would be exceeded, which is how the queue sees a full cycle buffer.
    std::size_t room = 64;
    std::vector<Reserved> reserved;
    std::array<std::uint8_t, 4096> storage{};
    std::size_t used = 0;

    // Hands out the next slice of `storage` and records its offset and place; the queue fills the
    // bytes afterwards, so written() reads them only once the cycle is done.
    std::uint8_t* reserve(jack_nframes_t offset, std::size_t size) override {
        if (reserved.size() == room || used + size > storage.size()) return nullptr;
        EXPECT_TRUE(reserved.empty() || offset >= reserved.back().offset) << "JACK takes events in time order";
        reserved.push_back({offset, used, size});
        used += size;
        return storage.data() + reserved.back().from;
    }
    // A message longer than 1,024 bytes can fit no cycle at all, which the last test relies on
    // with a 2,000-byte message.
    std::size_t largestEvent() const override { return 1024; }

    // The events with the bytes the queue wrote into the room it was given.
    std::vector<Event> written() const {
        std::vector<Event> events;
        for (const Reserved& r : reserved)
            events.push_back({r.offset, Bytes(storage.begin() + r.from, storage.begin() + r.from + r.size)});
        return events;
    }
};

// Equality and PrintTo let gtest compare vectors of events and print them as "@offset { bytes }"
// on failure.
bool operator==(const FakeBuffer::Event& a, const FakeBuffer::Event& b) {
    return a.offset == b.offset && a.bytes == b.bytes;
}
void PrintTo(const FakeBuffer::Event& e, std::ostream* os) {
    *os << "@" << e.offset << " {";
    for (std::uint8_t b : e.bytes) *os << " " << int(b);
    *os << " }";
}

// Each case expects the moment's own frame plus one period: 10 ms ahead is 480 frames, so the
// output lands 736 frames after nowFrame, and 5 ms in the past lands 16 frames after it.
TEST(JackTimeline, AMomentLandsOnItsFrameOnePeriodOn) {
    FakeTimeBase base;
    JackOutputTimeline timeline(base);
    const auto steadyNow = MidiClock::now();
    const jack_nframes_t nowFrame = base.framesAt(base.clock);  // 24000
    struct Case {
        std::chrono::microseconds ahead;
        std::int64_t framesAfterNow;
    };
    // 20,833 us is 999.98 frames and the case expects 1,000, so the conversion must round to the
    // nearest frame rather than truncate.
    for (const Case c : {Case{0us, 0}, Case{10ms, 480}, Case{20833us, 1000}, Case{-5ms, -240}, Case{1s, 48000}}) {
        const jack_nframes_t frame = timeline.outputFrame(steadyNow + c.ahead, steadyNow);
        // framesAfter gives a signed distance, which lets the past moment be compared as -240 +
        // 256.
        EXPECT_EQ(framesAfter(nowFrame, frame), c.framesAfterNow + kPeriod) << c.ahead.count() << " us";
    }
}

// At 120 bpm a tick lasts 20.833 ms, 1,000 frames. libjack's estimate of the frame at a moment jitters with
// the server's wake-ups; the ticks still land 1,000 frames apart. A jump of the estimate is taken at once.
TEST(JackTimeline, TicksKeepTheirSpacingThroughTheJitterOfTheServersEstimate) {
    FakeTimeBase base;
    JackOutputTimeline timeline(base);
    const auto start = MidiClock::now();
    const auto tick = std::chrono::nanoseconds(20'833'333);
    jack_nframes_t previous = timeline.outputFrame(start, start);
    for (int k = 1; k <= 500; ++k) {
        // The server clock moves 20,833 us per tick, so its raw estimate advances about 999 or
        // 1,000 frames each time.
        base.clock = FakeTimeBase::kStart + 500'000 + static_cast<jack_time_t>(k) * 20'833;
        // k % 3 - 1 cycles through -1, 0 and 1, so the estimate is off by -48, 0 or +48 frames; a
        // 1-frame tolerance below demands the timeline smooth this out.
        base.jitter = (k % 3 - 1) * 48;  // up to a millisecond either way
        const jack_nframes_t frame = timeline.outputFrame(start + k * tick, start + k * tick);
        EXPECT_NEAR(static_cast<double>(framesAfter(previous, frame)), 1000, 1) << "tick " << k;
        previous = frame;
    }
    // 5,000 frames is over 100 ms, far beyond the smoothed jitter, and the expectation is the raw
    // estimate plus one period, so the timeline follows such a jump immediately.
    base.jitter = 5000;  // the server stalled
    const auto at = start + 501 * tick;
    const jack_nframes_t frame = timeline.outputFrame(at, at);
    EXPECT_EQ(frame, base.framesAt(base.clock) + kPeriod);
}

// inputTime maps a frame back onto the steady clock relative to now: the current frame gives now,
// and 480 frames earlier gives 10 ms earlier.
TEST(JackTimeline, AReceivedFrameIsTimeStampedWithItsMoment) {
    FakeTimeBase base;
    const auto steadyNow = MidiClock::now();
    const jack_nframes_t nowFrame = base.framesAt(base.clock);
    EXPECT_EQ(inputTime(base, nowFrame, steadyNow), steadyNow);
    EXPECT_EQ(inputTime(base, nowFrame - 480, steadyNow), steadyNow - 10ms);
}

TEST(JackTimeline, FrameDistancesHoldAcrossTheWrapOfTheFrameCount) {
    // From 0xFFFFFF00 past the wrap to 0x10 is 0x100 + 0x10 = 0x110 frames; the reverse direction
    // gives the same distance negated.
    EXPECT_EQ(framesAfter(0xFFFFFF00u, 0x00000010u), 0x110);
    EXPECT_EQ(framesAfter(0x00000010u, 0xFFFFFF00u), -0x110);
}

// Tempo 1000: a tick every 2.5 ms, 120 frames, so two ticks fall inside one 256-frame period.
TEST(JackOutputQueue, TwoTicksInsideOnePeriodLandOnTwoFrames) {
    FakeTimeBase base;
    JackOutputTimeline timeline(base);
    JackOutputQueue queue;
    const auto steadyNow = MidiClock::now();
    // The frame of "now" plus one period; the first message sits 10 frames past it, so at offset
    // 10 of a cycle starting here.
    const jack_nframes_t first = timeline.outputFrame(steadyNow, steadyNow);
    ASSERT_TRUE(queue.place(ShortMessage::make(0xF8), first + 10, false, true));
    // 2.5 ms is 120 frames, so the second clock byte lands 130 frames into the same cycle.
    ASSERT_TRUE(queue.place(ShortMessage::make(0xF8), timeline.outputFrame(steadyNow + 2500us, steadyNow) + 10, false, true));
    FakeBuffer buffer;
    // The arguments are cycle start, cycle length and a lateness tolerance in frames; the later
    // test shows 480 behind is not late and 481 is.
    queue.cycle(first, kPeriod, 480, buffer);
    EXPECT_EQ(buffer.written(), (std::vector<FakeBuffer::Event>{{10, {0xF8}}, {130, {0xF8}}}));
}

TEST(JackOutputQueue, EachCycleWritesWhatFallsInsideIt) {
    JackOutputQueue queue;
    const jack_nframes_t start = 100000;
    // Handed over out of order: the cycle writes in frame order, equal frames in the order handed over.
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 3, 1), start + 300, false, true));
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 1, 1), start + 40, false, true));
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 2, 1), start + 40, false, true));
    // Exactly two periods on, this one lands at offset 0 of the third cycle, not at the end of the
    // second.
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 4, 1), start + 2 * kPeriod, false, true));

    FakeBuffer first;
    // The first cycle covers frames start to start + 255, so the message at start + 300 stays
    // queued.
    queue.cycle(start, kPeriod, 480, first);
    EXPECT_EQ(first.written(), (std::vector<FakeBuffer::Event>{{40, {0x90, 1, 1}}, {40, {0x90, 2, 1}}}));
    FakeBuffer second;
    queue.cycle(start + kPeriod, kPeriod, 480, second);
    // 300 - 256 leaves offset 44 in the second cycle.
    EXPECT_EQ(second.written(), (std::vector<FakeBuffer::Event>{{300 - kPeriod, {0x90, 3, 1}}}));
    FakeBuffer third;
    queue.cycle(start + 2 * kPeriod, kPeriod, 480, third);
    EXPECT_EQ(third.written(), (std::vector<FakeBuffer::Event>{{0, {0x90, 4, 1}}}));
}

TEST(JackOutputQueue, AFramePastGoesAtTheCycleStartAndIsLateOnlyBeyondTheTolerance) {
    struct Case {
        std::int64_t behind;
        bool reportLate, late;
    };
    // 10 and 480 frames behind stay within the 480 tolerance; 481 exceeds it; 5,000 behind with
    // the fourth argument of place false is not reported late. Every case is still written at
    // offset 0 and counted as sent.
    for (const Case c : {Case{10, true, false}, Case{480, true, false}, Case{481, true, true}, Case{5000, false, false}}) {
        JackOutputQueue queue;
        const jack_nframes_t start = 100000;
        ASSERT_TRUE(queue.place(ShortMessage::make(0xB0, 7, 1), start - c.behind, true, c.reportLate));
        FakeBuffer buffer;
        const JackOutputQueue::Outcome outcome = queue.cycle(start, kPeriod, 480, buffer);
        EXPECT_EQ(buffer.written(), (std::vector<FakeBuffer::Event>{{0, {0xB0, 7, 1}}})) << c.behind;
        EXPECT_EQ(outcome.late, c.late) << c.behind;
        EXPECT_TRUE(outcome.sent) << c.behind;
    }
}

TEST(JackOutputQueue, MessagesAtOnceKeepTheirPlaceAmongThePlacedOnes) {
    JackOutputQueue queue;
    const jack_nframes_t start = 100000;
    const Bytes sysex = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 60, 100), start + 20, false, false));
    // sendAtOnce at the same frame goes between the two placed messages, in the order handed over.
    ASSERT_TRUE(queue.sendAtOnce(sysex, start + 20));
    ASSERT_TRUE(queue.place(ShortMessage::make(0x80, 60, 0), start + 20, false, false));
    ASSERT_TRUE(queue.sendAtOnce(Bytes{0xFC}, start + 30));
    // 900 frames is beyond the 256-frame cycle, so it is not written this time.
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 62, 100), start + 900, false, false));  // queued ahead
    FakeBuffer buffer;
    queue.cycle(start, kPeriod, 480, buffer);
    EXPECT_EQ(buffer.written(), (std::vector<FakeBuffer::Event>{
                                    {20, {0x90, 60, 100}}, {20, sysex}, {20, {0x80, 60, 0}}, {30, {0xFC}}}));
}

TEST(JackOutputQueue, WhatTheBufferHasNoRoomForWaitsForTheNextCycle) {
    JackOutputQueue queue;
    const jack_nframes_t start = 100000;
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(queue.place(ShortMessage::make(0x90, k, 1), start + 5, false, true));
    FakeBuffer full;
    // Room for two events only, so the third message cannot be written in this cycle.
    full.room = 2;
    queue.cycle(start, kPeriod, 480, full);
    EXPECT_EQ(full.written().size(), 2u);
    FakeBuffer next;
    const JackOutputQueue::Outcome outcome = queue.cycle(start + kPeriod, kPeriod, 480, next);
    // The leftover is written at offset 0 of the next cycle, 251 frames after its own frame.
    EXPECT_EQ(next.written(), (std::vector<FakeBuffer::Event>{{0, {0x90, 2, 1}}}));
    EXPECT_FALSE(outcome.late) << "held back by a full buffer, not by the clock";
}

TEST(JackOutputQueue, DroppingTakesOnlyWhatWasPlacedBefore) {
    JackOutputQueue queue;
    const jack_nframes_t start = 100000;
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 1, 1), start + 600, false, true));
    FakeBuffer early;
    queue.cycle(start, kPeriod, 480, early);  // the first is pending in the callback
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 2, 1), start + 600, false, true));  // still handed over
    // Drops both placed messages, the one already pending from the earlier cycle and the one
    // handed over since; what is placed afterwards survives.
    queue.dropPlaced();
    ASSERT_TRUE(queue.place(ShortMessage::make(0x90, 3, 1), start + 600, false, true));
    ASSERT_TRUE(queue.sendAtOnce(Bytes{0xFA}, start + 600));
    FakeBuffer later;
    // This cycle covers start + 512 to start + 767, so frame start + 600 lands at offset 88.
    queue.cycle(start + 2 * kPeriod, kPeriod, 480, later);
    EXPECT_EQ(later.written(), (std::vector<FakeBuffer::Event>{{600 - 2 * kPeriod, {0x90, 3, 1}},
                                                               {600 - 2 * kPeriod, {0xFA}}}));
}

TEST(JackOutputQueue, AMessageNoCycleCouldCarryIsDropped) {
    JackOutputQueue queue;
    const jack_nframes_t start = 100000;
    // 2,000 bytes exceeds the buffer's largestEvent of 1,024, so it is dropped rather than
    // blocking the queue; the clock byte after it still goes out at offset 0.
    ASSERT_TRUE(queue.sendAtOnce(Bytes(2000, 0x01), start));
    ASSERT_TRUE(queue.sendAtOnce(Bytes{0xF8}, start));
    FakeBuffer buffer;
    queue.cycle(start, kPeriod, 480, buffer);
    EXPECT_EQ(buffer.written(), (std::vector<FakeBuffer::Event>{{0, {0xF8}}}));
}

}  // namespace
}  // namespace veltmark
