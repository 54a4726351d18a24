// The tick, driven by a manual clock: each test runs an exact number of ticks and looks at what module
// code saw during them (through a probe module) and what the tick left behind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/SystemSources.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"
#include "support/ProbeType.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using namespace std::chrono_literals;

// Observer that records each lamp change in order and each processor-use report.
struct LampLog final : EngineObserver {
    std::vector<std::pair<Lamp, bool>> changes;
    std::vector<int> cpu;
    void lampChanged(Lamp lamp, bool on) override { changes.emplace_back(lamp, on); }
    void cpuUsageChanged(int percent) override { cpu.push_back(percent); }
};

// The probe's callback counts ticks into tick from -1, so the first tick after a reset of the
// count is 0. SetUp starts the clock with SysFlags cleared.
struct ClockTickTest : ::testing::Test, test::ManualEngine {
    Timers& t = engine.timers;
    ClockOps& clock = engine.clock;
    std::uint8_t* bus = engine.modLists.ValueBus.data();
    test::ProbeInstance& probe = createProbe();
    int tick = -1;  // the tick in progress, counted by the probe from 0

    test::ProbeInstance& createProbe() {
        auto& type = test::install<test::ProbeType>(engine, TypeId::Value);
        type.Create();
        type.at(0)->onUpdate = [this] { ++tick; };
        return *type.at(0);
    }
    // Sees the tick from module code: f runs in every tick's update, after the tick count moved on.
    template <class F>
    void watch(F f) {
        // Replaces the counting callback, so the count has to move on here before f runs.
        probe.onUpdate = [this, f] {
            ++tick;
            f();
        };
    }
    void SetUp() override {
        t.SysFlags = 0;  // no reset pulse on start unless a test asks for one
        clock.StartTimers();
    }
};

// On the tick after ZeroClocks every duration counter reads 0. Counter k then returns to 0 on
// ticks 0, L, 2L and so on, where L is DurationTicks[k], for ceil(4200 / L) firings in all; a
// length of 96 would give 44, the last on tick 4128.
TEST_F(ClockTickTest, EveryDividerFiresOnTheTickAfterZeroClocksThenEveryLength) {
    ticks(5);
    clock.ZeroClocks();
    const int codes[] = {0, 1, 2, 37, 96, 97, 109};
    std::vector<std::vector<int>> fired(std::size(codes));
    bool allZero = false;
    watch([&] {
        if (tick == 0) allZero = std::all_of(t.DurationCount.begin(), t.DurationCount.end(), [](int c) { return c == 0; });
        for (std::size_t i = 0; i < std::size(codes); ++i)
            if (t.DurationCount[codes[i]] == 0) fired[i].push_back(tick);
    });
    // Restarts the count so tick 0 is the first tick after ZeroClocks.
    tick = -1;
    ticks(4200);
    EXPECT_TRUE(allZero);
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const int length = t.DurationTicks[codes[i]];
        ASSERT_EQ(fired[i].size(), static_cast<std::size_t>((4200 + length - 1) / length)) << codes[i];
        for (std::size_t k = 0; k < fired[i].size(); ++k) EXPECT_EQ(fired[i][k], static_cast<int>(k) * length);
    }
}

// Raising Run makes the next tick zero the clocks, and Whole then counts every 96 ticks. With no
// delay it reads 1, 2 and 3 after ticks 0, 96 and 192. With WholeDelay 2 it reads 0, 0 and 1.
// Dropping Run holds the value for the following 200 ticks.
TEST_F(ClockTickTest, WholeCountsFromTheFirstTickOfARunAfterTheWholeNoteDelay) {
    struct Case {
        int delay;
        std::uint8_t afterTick0, afterTick96, afterTick192;
    } cases[] = {{0, 1, 2, 3}, {2, 0, 0, 1}};
    for (const Case& c : cases) {
        t.WholeDelay = static_cast<std::int16_t>(c.delay);
        bus[Source::Whole] = 55;
        bus[Source::Run] = 127;  // the run starts with the next tick, which zeroes the clocks
        ticks(1);
        EXPECT_EQ(bus[Source::Whole], c.afterTick0) << c.delay;
        ticks(96);
        EXPECT_EQ(bus[Source::Whole], c.afterTick96) << c.delay;
        ticks(96);
        EXPECT_EQ(bus[Source::Whole], c.afterTick192) << c.delay;
        bus[Source::Run] = 0;
        ticks(200);
        EXPECT_EQ(bus[Source::Whole], c.afterTick192) << "counts only while running";
    }
}

// Turbo rises by one each tick after ZeroClocks and wraps past 127: 127 ticks give 127, one more
// gives 0 and two more give 2.
TEST_F(ClockTickTest, TurboCountsEveryTickAndWraps) {
    clock.ZeroClocks();
    ticks(127);
    EXPECT_EQ(bus[Source::Turbo], 127);
    ticks(1);
    EXPECT_EQ(bus[Source::Turbo], 0);
    ticks(2);
    EXPECT_EQ(bus[Source::Turbo], 2);
}

// Starting with ResetModules sets ResetPending for the first tick, and the three ticks after it
// hold TStart and TLoad at 127 while the start variable goes to 1 and back to 0. TriggersOff keeps
// both sources at 0. A module raising ResetPending on tick 2 neither shows it on tick 3 nor
// lengthens the pulse. Every case ends with PatchLoaded and ResetPulseOn clear.
TEST_F(ClockTickTest, TheResetPulseCoversTheThreeTicksAfterItsStart) {
    struct Case {
        const char* name;
        bool triggersOff;
        int moduleRaisesResetOnTick;  // -1: none
        std::vector<int> pending, tstart, tload;
    };
    const std::vector<int> none{0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"plain", false, -1, {1, 0, 0, 0, 0, 0}, {0, 127, 127, 127, 0, 0}, {0, 127, 127, 127, 0, 0}},
        {"triggers off", true, -1, {1, 0, 0, 0, 0, 0}, none, none},
        {"raised again by a module", false, 2, {1, 0, 0, 0, 0, 0}, {0, 127, 127, 127, 0, 0}, {0, 127, 127, 127, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, because the fixture's clock has already started without
        // the reset flag.
        test::ManualEngine fresh;
        Engine& e = fresh.engine;
        auto& type = test::install<test::ProbeType>(e, TypeId::Value);
        type.Create();
        std::vector<int> pending, tstart, tload;
        std::vector<double> start;
        int n = -1;
        type.at(0)->onUpdate = [&] {
            ++n;
            pending.push_back(e.timers.ResetPending);
            tstart.push_back(e.modLists.ValueBus[Source::TStart]);
            tload.push_back(e.modLists.ValueBus[Source::TLoad]);
            if (n == c.moduleRaisesResetOnTick) e.timers.ResetPending = true;
        };
        // Records each value the reset gives the start variable.
        e.clock.setStartVariable = [&](double v) { start.push_back(v); };
        e.timers.SysFlags = SysFlag::ResetModules;  // starting the clock asks for the reset
        e.timers.TriggersOff = c.triggersOff;
        e.timers.PatchLoaded = true;
        e.clock.StartTimers();
        fresh.ticks(6);
        EXPECT_EQ(pending, c.pending) << c.name;
        EXPECT_EQ(tstart, c.tstart) << c.name;
        EXPECT_EQ(tload, c.tload) << c.name;
        EXPECT_EQ(start, (std::vector<double>{1.0, 0.0})) << c.name;
        EXPECT_FALSE(e.timers.PatchLoaded) << c.name;
        EXPECT_FALSE(e.clock.ResetPulseOn) << c.name;
    }
}

// As sync master, each tick sends one 0xF8 MIDI timing clock on port 0 only, so the second
// loopback port stays silent.
TEST_F(ClockTickTest, EachTickSendsTheMidiClockOnPortZeroWhenMaster) {
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine, 2);
    engine.midiOut.SyncMaster = true;
    ticks(3);
    EXPECT_EQ(ports.sentMessages(test::outName(0)).size(), 3u);
    for (const MidiMessage& m : ports.sentMessages(test::outName(0))) EXPECT_EQ(m.status(), 0xF8);
    EXPECT_TRUE(ports.sentMessages(test::outName(1)).empty());
}

// While recording, Run starts the tracks on its first tick only (RunStarted 1, then 0). With a
// RunBudget of 3, Run has dropped to 0 and Stop risen to 127 by the fifth tick.
TEST_F(ClockTickTest, ARecordedRunStartsItsTracksOnceAndStopsWhenItsBudgetIsSpent) {
    engine.midiRecorder.Recording = true;
    t.RunBudget = 3;
    std::vector<int> runStarted;
    watch([&] { runStarted.push_back(t.RunStarted); });
    bus[Source::Run] = 127;
    ticks(5);
    EXPECT_EQ(runStarted, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(bus[Source::Run], 0);
    EXPECT_EQ(bus[Source::Stop], 127);
}

// Eighth notes are 12 ticks, so the tempo lamp toggles on ticks 0 and 12. The MIDI-out lamp lights
// for the tick that sees activity and goes off on the next. A timing lamp lit by hand stays on
// through tick 24 because TimingError is set, and by tick 36 both the lamp and the error are off.
TEST_F(ClockTickTest, LampsBlinkWithTheEighthNotesAndActivity) {
    LampLog log;
    engine.setObserver(&log);
    clock.ZeroClocks();
    engine.midiOut.MidiOutActivity = true;
    ticks(1);  // tempo lamp toggles, activity lamp on
    ticks(1);  // activity lamp off again
    ticks(22);  // tempo lamp toggles on tick 12
    EXPECT_EQ(log.changes, (std::vector<std::pair<Lamp, bool>>{
                               {Lamp::Tempo, true}, {Lamp::MidiOut, true}, {Lamp::MidiOut, false}, {Lamp::Tempo, false}}));

    log.changes.clear();
    clock.setLamp(Lamp::Timing, true);  // as the late-output notice does
    engine.midiOut.TimingError = true;
    ticks(12);  // tick 24: noted
    EXPECT_TRUE(clock.lamp(Lamp::Timing));
    ticks(12);  // tick 36: out
    EXPECT_FALSE(clock.lamp(Lamp::Timing));
    EXPECT_FALSE(engine.midiOut.TimingError);
    engine.setObserver(nullptr);
}

// A notice set between ticks reads 0 during the next tick's updates, 1 during the one after and 0
// again after that.
TEST_F(ClockTickTest, TableNoticesReachModulesForExactlyOneTick) {
    std::vector<int> changed, all;
    watch([&] {
        changed.push_back(engine.utilities.TablesChanged);
        all.push_back(engine.utilities.AllTablesChanged);
    });
    engine.utilities.TablesChangePending = true;
    engine.utilities.AllTablesChangePending = true;
    ticks(3);
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(all, (std::vector<int>{0, 1, 0}));
}

// 193 ticks from ZeroClocks include ticks 0, 96 and 192, so the composer steps three times. With
// the CPU meter on, each step reports a percentage within 0..100.
TEST_F(ClockTickTest, WholeNotesStepTheComposerAndShowTheProcessorUse) {
    LampLog log;
    engine.setObserver(&log);
    int steps = 0;
    clock.AdvanceComposerStep = [&] { ++steps; };
    engine.utilities.CpuMeterOn = true;
    clock.ZeroClocks();
    ticks(193);
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(log.cpu.size(), 3u);
    for (int percent : log.cpu) EXPECT_TRUE(percent >= 0 && percent <= 100);
    engine.setObserver(nullptr);
}

// The absolute clocks act as periods in ms. AbsClockA 10 gives 10 updates in 100 ms, and AbsClockB
// 0 runs none. SetAbsClock(1, 25) takes effect while running, with 4 updates in the next 100 ms.
// After StopTimers, neither instance updates.
TEST_F(ClockTickTest, Priorities4And5RunOnlyOnTheirAbsoluteClocks) {
    auto& sums = test::install<test::SumType>(engine, TypeId::Div);
    sums.Create();
    sums.Create();
    sums.SetPriority(0, 4);
    sums.SetPriority(1, 5);
    clock.StopTimers();
    t.AbsClockA = 10;
    t.AbsClockB = 0;
    clock.StartTimers();
    manual.advance(100ms);
    EXPECT_EQ(sums.at(0)->updates, 10);
    EXPECT_EQ(sums.at(1)->updates, 0);
    clock.SetAbsClock(1, 25);
    manual.advance(100ms);
    EXPECT_EQ(sums.at(0)->updates, 20);
    EXPECT_EQ(sums.at(1)->updates, 4);
    EXPECT_EQ(t.AbsClockB, 25);
    clock.StopTimers();
    manual.advance(1s);
    EXPECT_EQ(sums.at(0)->updates, 20);
    EXPECT_EQ(sums.at(1)->updates, 4);
}

}  // namespace
}  // namespace veltmark
