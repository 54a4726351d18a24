// Starting, stopping and retiming the clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/SystemSources.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"
#include "support/ProbeType.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;

// Fixture over a test::ManualEngine with one probe instance of the value type installed; each test
// reads the probe's update count.
struct ClockControlTest : ::testing::Test, test::ManualEngine {
    Timers& t = engine.timers;
    ClockOps& clock = engine.clock;
    // createProbe runs in the member initializers, after the ManualEngine base has built the
    // engine, so the probe exists before SetUp clears SysFlags.
    test::ProbeInstance& probe = createProbe();

    test::ProbeInstance& createProbe() {
        auto& type = test::install<test::ProbeType>(engine, TypeId::Value);
        type.Create();
        return *type.at(0);
    }
    void SetUp() override { t.SysFlags = 0; }
};

// With 24 ticks a beat, a tick lasts 2500 / tempo ms, rounded half to even. Tempo 120 gives 20.83,
// so 21. Tempo 200 gives 12.5, so 12, and tempo 1000 gives 2.5, so 2. Tempos outside the range act
// as the nearest end: 0 and -40 as 1, and 5000 as 1000.
TEST_F(ClockControlTest, TickMsIsTheRoundedTickLengthForAnyTempo) {
    struct Case {
        std::int16_t tempo;
        std::int32_t tickMs;
    } cases[] = {{120, 21}, {100, 25}, {254, 10}, {1000, 2}, {200, 12}, {1, 2500},
                 // out of range, as a damaged file might give: the nearest tempo the clock supports
                 {0, 2500}, {-40, 2500}, {5000, 2}};
    for (const Case& c : cases) {
        t.Tempo = c.tempo;
        clock.UpdateTimerTick();
        EXPECT_EQ(t.TickMs, c.tickMs) << c.tempo;
    }
}

// Ticks keep the exact tempo, not the rounded TickMs: tempo 120 gives 120 × 24 = 2880 ticks a
// minute. With no latency, OutTime ends one rounded tick past 60000 ms (21 at tempo 120, and 357
// at tempo 7, since 2500 / 7 = 357.1). With 50 ms latency it ends at 60050.
TEST_F(ClockControlTest, TicksKeepTheExactTempoAndOutputTimeFollowsThem) {
    struct Case {
        std::int16_t tempo;
        std::int32_t latency;
        int ticksPerMinute;
        std::int32_t outTimeAfterAMinute;
    } cases[] = {
        {120, 0, 2880, 21 + 60000},  // rounded 21 ms ticks would give 2857
        {1000, 0, 24000, 2 + 60000},
        {100, 50, 2400, 50 + 60000},
        {7, 0, 168, 357 + 60000},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so the update count and OutTime start from nothing, with
        // the case's tempo and latency set before StartTimers.
        test::ManualEngine fresh;
        auto& type = test::install<test::ProbeType>(fresh.engine, TypeId::Value);
        type.Create();
        fresh.engine.timers.SysFlags = 0;
        fresh.engine.timers.Tempo = c.tempo;
        fresh.engine.timers.Latency = c.latency;
        fresh.engine.clock.StartTimers();
        fresh.manual.advance(60s);
        EXPECT_EQ(type.at(0)->updates, c.ticksPerMinute) << c.tempo;
        EXPECT_EQ(fresh.engine.timers.OutTime, c.outTimeAfterAMinute) << c.tempo;
    }
}

// One second at tempo 120 holds 48 ticks. After UpdateTimerTick with tempo 1000, the next second
// holds exactly 24 × 1000 / 60 = 400.
TEST_F(ClockControlTest, ATempoChangeTakesEffectAtOnce) {
    clock.StartTimers();
    manual.advance(1s);
    EXPECT_EQ(probe.updates, 48);
    t.Tempo = 1000;
    clock.UpdateTimerTick();
    manual.advance(1s);
    EXPECT_EQ(probe.updates, 48 + 400);
}

struct TempoLog final : EngineObserver {
    std::vector<int> tempos;
    void tempoChanged(int tempo) override { tempos.push_back(tempo); }
};

// SetTempo clamps to 1..254, or to 1..1000 with ExpandedTempo. It stores and returns the clamped
// value and notifies the observer once per real change. Every case starts from 120 and lands
// elsewhere, so each first call logs once and the repeated call adds nothing.
TEST_F(ClockControlTest, SetTempoKeepsTheTempoInItsRangeAndTellsOfEveryChange) {
    struct Case {
        std::int32_t flags;
        int asked;
        std::int16_t tempo;
    } cases[] = {{0, 140, 140}, {0, 300, 254}, {0, 0, 1}, {0, -5, 1}, {SysFlag::ExpandedTempo, 300, 300},
                 {SysFlag::ExpandedTempo, 5000, 1000}};
    TempoLog log;
    engine.setObserver(&log);
    for (const Case& c : cases) {
        t.SysFlags = c.flags;
        t.Tempo = 120;
        log.tempos.clear();
        EXPECT_EQ(clock.SetTempo(c.asked), c.tempo) << c.asked;
        EXPECT_EQ(t.Tempo, c.tempo) << c.asked;
        EXPECT_EQ(log.tempos, std::vector<int>{c.tempo}) << c.asked;
        clock.SetTempo(c.asked);
        EXPECT_EQ(log.tempos.size(), 1u) << "no notice without a change";
    }
    engine.setObserver(nullptr);
}

// The probe asks for tempo 250 from inside its own update, so the tick itself retimes the clock.
// The second after it holds 24 × 250 / 60 = 100 ticks.
TEST_F(ClockControlTest, AModuleCanChangeTheTempoFromTheTick) {
    clock.StartTimers();
    probe.onUpdate = [&] { clock.SetTempo(1000 / 4); };
    manual.advance(1s);
    probe.onUpdate = nullptr;
    const int before = probe.updates;
    manual.advance(1s);
    EXPECT_EQ(t.Tempo, 250);
    EXPECT_EQ(probe.updates - before, 100);
}

// StopTimers lets exactly one more tick run, with utilities.StopTick reading 1 during it.
// Afterwards StopTick is clear, the clock is not running, the tempo lamp is off and every duration
// counter is 0.
TEST_F(ClockControlTest, StopTimersRunsExactlyOneMoreTickWithStopTickAndLeavesTheDividersAtZero) {
    clock.StartTimers();
    ticks(10);
    std::vector<int> stopTick;
    probe.onUpdate = [&] { stopTick.push_back(engine.utilities.StopTick); };
    clock.StopTimers();
    manual.advance(1s);
    EXPECT_EQ(stopTick, std::vector<int>{1});
    EXPECT_FALSE(engine.utilities.StopTick);
    EXPECT_FALSE(t.ClockRunning);
    EXPECT_FALSE(clock.lamp(Lamp::Tempo));
    EXPECT_TRUE(std::all_of(t.DurationCount.begin(), t.DurationCount.end(), [](int c) { return c == 0; }));
}

// A tempo change does not restart a stopped clock, though TickMs still follows it: 2500 / 140 =
// 17.9 gives 18. As a MIDI clock slave, StartTimers runs no internal tick, so neither the start
// nor the later change adds updates.
TEST_F(ClockControlTest, AStoppedClockOrAMidiClockSlaveIsNotStartedByATempoChange) {
    clock.StartTimers();
    clock.StopTimers();
    const int afterStop = probe.updates;
    t.Tempo = 140;
    clock.UpdateTimerTick();
    manual.advance(1s);
    EXPECT_EQ(probe.updates, afterStop);
    EXPECT_EQ(t.TickMs, 18);

    engine.midiIn.SyncSlave = true;
    clock.StartTimers();  // received MIDI clock drives the tick
    t.Tempo = 90;
    clock.UpdateTimerTick();
    manual.advance(1s);
    EXPECT_EQ(probe.updates, afterStop);
    EXPECT_FALSE(t.ClockRunning);
}

// The final tick runs with SendBlocked still 0. After it, output is blocked, StopTick is set and
// every MIDI input is closed.
TEST_F(ClockControlTest, ShutdownSendsTheFinalTickAndThenBlocksOutput) {
    clock.StartTimersMIDI();
    ticks(3);
    std::vector<int> blocked;
    probe.onUpdate = [&] { blocked.push_back(engine.midiOut.SendBlocked); };
    clock.ShutdownStopTimers();
    manual.advance(1s);
    EXPECT_EQ(blocked, std::vector<int>{0});
    EXPECT_TRUE(engine.midiOut.SendBlocked);
    EXPECT_TRUE(engine.utilities.StopTick);
    for (bool open : engine.midiIn.InputOpen) EXPECT_FALSE(open);
}

// With ResetModules set, ResetClocks opens each output port's traffic with the reset byte, zeroes
// Turbo and the duration counters, and sets ResetPending. It also reseeds the utility generator
// from RanSeed, so its next draw matches a fresh UniformRandom seeded with 42. The earlier draw
// and ResetPending = false ensure all of this comes from this call.
TEST_F(ClockControlTest, ResetClocksRestartsFromZeroAndReseedsTheGenerator) {
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine);
    engine.midiOut.SyncMaster = true;
    t.RanSeed = 42;
    t.SysFlags = SysFlag::ResetModules;
    clock.StartTimers();
    ticks(30);
    // Drops what the ticks already sent, so front() is the first message from ResetClocks.
    for (int p = 0; p < kMidiPorts; ++p) ports.clearSent(test::outName(p));
    engine.utilityRandom.draw();
    t.ResetPending = false;
    clock.ResetClocks();
    for (int p = 0; p < kMidiPorts; ++p) {
        const auto sent = ports.sentMessages(test::outName(p));
        ASSERT_FALSE(sent.empty()) << p;
        EXPECT_EQ(sent.front().status(), 0xF4) << p;  // the program's own reset-clocks byte
    }
    EXPECT_EQ(engine.modLists.ValueBus[Source::Turbo], 0);
    EXPECT_TRUE(std::all_of(t.DurationCount.begin(), t.DurationCount.end(), [](int c) { return c == 0; }));
    EXPECT_TRUE(t.ResetPending);
    UniformRandom seeded;
    seeded.randomize(42);
    EXPECT_EQ(engine.utilityRandom.draw(), seeded.draw());
}

// Countdowns of 10, 32000 and 70000 ms each read 0 one millisecond before their length and -1 at
// it, including lengths above 32767. Clock 5 with interval 7 reads -1 at 9 ms. Setting its
// interval to 0 freezes the flag for the following second.
TEST_F(ClockControlTest, UserFunctionCountdownsEndAfterTheirWholeTimeAndClocksToggle) {
    UserFunctionTimers& uf = clock.userTimers;
    const std::int32_t lengths[] = {10, 32000, 70000};
    for (int i = 0; i < 3; ++i) uf.startCountdown(i, lengths[i]);
    uf.setClockInterval(5, 7);
    manual.advance(9ms);
    EXPECT_EQ(uf.UFTimerDone[0], 0);
    EXPECT_EQ(uf.UFClockFlag[5], -1);
    manual.advance(1ms);
    EXPECT_EQ(uf.UFTimerDone[0], -1);
    manual.advance(std::chrono::milliseconds(32000 - 10 - 1));
    EXPECT_EQ(uf.UFTimerDone[1], 0);
    manual.advance(1ms);
    EXPECT_EQ(uf.UFTimerDone[1], -1);
    manual.advance(std::chrono::milliseconds(70000 - 32000 - 1));
    EXPECT_EQ(uf.UFTimerDone[2], 0);
    manual.advance(1ms);
    EXPECT_EQ(uf.UFTimerDone[2], -1);
    uf.setClockInterval(5, 0);
    const std::int16_t flag = uf.UFClockFlag[5];
    manual.advance(1s);
    EXPECT_EQ(uf.UFClockFlag[5], flag);
}

// The real clock thread, checked loosely: counts only, never durations.
TEST(ClockThreadEngineTest, TheWindowThreadStopsTheClockWhileATickWaitsForTheLock) {
    // A real Engine with its own clock thread. At tempo 1000 a tick is about 2.5 ms, so five ticks
    // should arrive well within the loop's limit of 500 × 10 ms.
    Engine engine;
    auto& type = test::install<test::ProbeType>(engine, TypeId::Value);
    type.Create();
    std::atomic<int> ticks{0};
    type.at(0)->onUpdate = [&] { ++ticks; };
    {
        // Tempo and Initialize_Timers are set under engine.mutex, the lock a tick waits for.
        std::lock_guard lock(engine.mutex);
        engine.timers.Tempo = 1000;
        engine.clock.Initialize_Timers();
    }
    for (int i = 0; i < 500 && ticks < 5; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_GE(ticks.load(), 5);
    int stoppedAt = 0;
    {
        std::lock_guard lock(engine.mutex);
        std::this_thread::sleep_for(20ms);  // ticks fall due and wait for the lock
        const int before = ticks;
        // While this thread holds the lock, StopTimers raises the count by exactly one, so the
        // final tick runs before the lock is released. The 30 ms wait afterwards shows that no
        // tick which fell due during the hold runs later.
        engine.clock.StopTimers();
        stoppedAt = ticks;
        EXPECT_EQ(stoppedAt, before + 1);
    }
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(ticks.load(), stoppedAt);
}

}  // namespace
}  // namespace veltmark
