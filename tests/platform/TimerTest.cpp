#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/ClockThread.h"
#include "platform/HiTime.h"
#include "platform/ManualClock.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct ManualClockTest : ::testing::Test {
    ManualClock clock;
    std::vector<nanoseconds> times;  // when each expiry ran, from the clock's start

    void note() { times.push_back(clock.now().time_since_epoch()); }
};

TEST_F(ManualClockTest, AFractionalIntervalKeepsExactTimeWithoutDrift) {
    HiTime tick(clock, [&] { note(); });
    tick.setInterval(TimerInterval{2500, 120});  // 20.8333... ms
    clock.advance(60s);
    ASSERT_EQ(times.size(), 2880u);  // 24 ticks per beat at 120 beats per minute
    for (std::size_t k = 1; k <= times.size(); ++k)
        ASSERT_EQ(times[k - 1].count(), static_cast<std::int64_t>(k) * 2'500'000'000 / 120) << k;
}

TEST_F(ManualClockTest, ANewIntervalStartsThePeriodAfreshAndZeroStops) {
    HiTime timer(clock, [&] { note(); });
    timer.setInterval(10);
    clock.advance(25ms);
    timer.setInterval(7);  // at 25 ms
    clock.advance(15ms);
    timer.setInterval(0);
    clock.advance(1s);
    EXPECT_EQ(times, (std::vector<nanoseconds>{10ms, 20ms, 32ms, 39ms}));
}

TEST_F(ManualClockTest, TimersRunInDeadlineOrderTiesFirstAddedFirstAndAHandlerMayStopAnother) {
    std::string order;
    int fastRuns = 0;
    HiTime slow(clock, [&] { order += 's'; });
    HiTime fast(clock, [&] {
        order += 'f';
        if (++fastRuns == 3) slow.setInterval(0);
    });
    slow.setInterval(15);
    fast.setInterval(10);
    clock.advance(100ms);
    // 10 f, 15 s, 20 f, 30 s then f (both due; slow was added first), f stops s, f alone to 100 ms.
    EXPECT_EQ(order, "fsfsf" + std::string(7, 'f'));
}

TEST_F(ManualClockTest, AShortStallIsCaughtUpALongOneStartsThePeriodAfresh) {
    HiTime timer(clock, [&] { note(); });
    timer.setInterval(10);
    clock.stall(55ms);
    clock.advance(0ms);
    EXPECT_EQ(times.size(), 5u);  // the missed expiries of 10..50 ms, all at once
    times.clear();
    clock.stall(1s);
    clock.advance(30ms);
    EXPECT_EQ(times, (std::vector<nanoseconds>{1055ms, 1065ms, 1075ms, 1085ms}));
}

TEST_F(ManualClockTest, HandlersRunUnderTheRunLock) {
    std::mutex lock;
    clock.runHandlersUnder(lock);
    bool held = false;
    HiTime timer(clock, [&] { held = !lock.try_lock(); });
    timer.setInterval(1);
    clock.advance(1ms);
    EXPECT_TRUE(held);
}

// The clock thread is tested loosely: counts and orders, never how long something took.
TEST(ClockThreadTest, RunsAPeriodicTimerUnderTheRunLock) {
    std::mutex lock;
    std::atomic<int> runs{0};
    std::atomic<bool> unlocked{false};
    ClockThread thread;
    thread.runHandlersUnder(lock);
    HiTime timer(thread, [&] {
        if (lock.try_lock()) unlocked = true;
        ++runs;
    });
    timer.setInterval(2);
    for (int i = 0; i < 500 && runs < 10; ++i) std::this_thread::sleep_for(10ms);
    thread.halt();
    EXPECT_GE(runs.load(), 10);
    EXPECT_FALSE(unlocked.load());
}

TEST(ClockThreadTest, StoppingWhileHoldingTheRunLockNeitherWaitsNorLetsAWaitingExpiryRun) {
    std::mutex lock;
    std::atomic<int> runs{0};
    ClockThread thread;
    thread.runHandlersUnder(lock);
    HiTime timer(thread, [&] { ++runs; });
    {
        std::lock_guard held(lock);
        timer.setInterval(1);
        std::this_thread::sleep_for(20ms);  // expiries fall due and wait for the lock
        timer.setInterval(0);               // must return although the thread waits for our lock
    }
    std::this_thread::sleep_for(20ms);
    thread.halt();
    EXPECT_EQ(runs.load(), 0);
}

TEST(ClockThreadTest, HaltWaitsForARunningHandlerAndNothingRunsAfterIt) {
    std::mutex lock;
    std::atomic<int> runs{0};
    std::atomic<bool> inside{false};
    ClockThread thread;
    thread.runHandlersUnder(lock);
    HiTime timer(thread, [&] {
        inside = true;
        std::this_thread::sleep_for(30ms);
        ++runs;
        inside = false;
    });
    timer.setInterval(1);
    for (int i = 0; i < 500 && !inside; ++i) std::this_thread::sleep_for(2ms);
    thread.halt();
    EXPECT_FALSE(inside.load());
    const int after = runs.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs.load(), after);
    EXPECT_GE(after, 1);
}

std::ptrdiff_t threadsOfThisProcess() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// A MIDI system's real-time callback sets the input timer; starting a thread there is not allowed.
TEST(ClockThreadTest, SettingATimerStartsNoThread) {
    std::mutex lock;
    std::atomic<int> runs{0};
    ClockThread thread;
    thread.runHandlersUnder(lock);
    HiTime timer(thread, [&] { ++runs; });
    const std::ptrdiff_t before = threadsOfThisProcess();
    timer.setInterval(1);
    EXPECT_EQ(threadsOfThisProcess(), before);
    for (int i = 0; i < 500 && runs < 1; ++i) std::this_thread::sleep_for(10ms);
    thread.halt();
    EXPECT_GE(runs.load(), 1);
}

}  // namespace
}  // namespace veltmark
