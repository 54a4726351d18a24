#include <chrono>
#include <thread>

#include "engine/OptionBits.h"
#include "modules/display/DisplayFixture.h"

namespace veltmark {
namespace {

// Val-1 gives the tempo value, Val-2 strobes the tempo, Val-3 the reset.
struct TempoTest : test::DisplayFixture {
    TempoxInstance& tempo = make<Tempox>(TypeId::Tempox);
    TempoTest() {
        connectVal(tempo, TempoxInstance::kStrobe, 2);
        connectVal(tempo, TempoxInstance::kReset, 3);
        ticks(1);  // both strobes seen at 0: armed
    }
    void strobe() {
        set(2, 127);
        ticks(1);
        set(2, 0);
        ticks(1);
    }
};

TEST_F(TempoTest, ANewInstanceShows128AndAStrobeSetsIt) {
    EXPECT_EQ(tempo.NewTempo, 128);
    strobe();
    EXPECT_EQ(timers.Tempo, 128);
    EXPECT_EQ(timers.TickMs, 20);
    EXPECT_EQ(log.tempos, std::vector<int>{128});  // the main window's controls follow the notice
}

TEST_F(TempoTest, TheValueGivesTwiceOrFourTimesItsTempoAndNeverBelowOne) {
    connectVal(tempo, TempoxInstance::kTempo, 1);
    const struct {
        int value;
        bool expanded;
        int shown, set;
    } cases[] = {{127, false, 254, 254}, {50, false, 100, 100}, {0, false, 1, 1}, {127, true, 508, 508}, {1, true, 4, 4}};
    for (const auto& c : cases) {
        timers.SysFlags = c.expanded ? SysFlag::ExpandedTempo : 0;
        set(1, static_cast<std::uint8_t>(c.value));
        ticks(1);
        EXPECT_EQ(tempo.NewTempo, c.shown) << c.value;
        strobe();
        EXPECT_EQ(timers.Tempo, c.set) << c.value;
    }
    // Switching the option alone changes nothing until the value does.
    timers.SysFlags = 0;
    ticks(1);
    EXPECT_EQ(tempo.NewTempo, 4);
}

// The first value read is always taken, even 0: the box shows what a strobe sends.
TEST_F(TempoTest, AValueOfZeroAtTheFirstUpdateShowsAndSendsOne) {
    auto& other = make<Tempox>(TypeId::Tempox);
    connectConstant(other, TempoxInstance::kTempo, 0);
    connectVal(other, TempoxInstance::kStrobe, 2);
    ticks(1);
    EXPECT_EQ(other.NewTempo, 1);
    strobe();
    EXPECT_EQ(timers.Tempo, 1);
}

TEST_F(TempoTest, AHeldStrobeFiresOnceAndADisabledInstanceDoesNothing) {
    connectVal(tempo, TempoxInstance::kTempo, 1);
    set(1, 50);
    set(2, 127);
    ticks(1);
    EXPECT_EQ(timers.Tempo, 100);
    set(1, 60);
    ticks(3);
    EXPECT_EQ(tempo.NewTempo, 120);
    EXPECT_EQ(timers.Tempo, 100) << "fired again while held";

    set(2, 0);
    ticks(1);
    type<Tempox>(TypeId::Tempox).SetEnabled(tempo.mID, false);
    set(1, 70);
    set(2, 127);
    ticks(1);
    EXPECT_EQ(tempo.NewTempo, 120);
    EXPECT_EQ(timers.Tempo, 100);
    // Still armed: the first update after it is switched on again fires.
    type<Tempox>(TypeId::Tempox).SetEnabled(tempo.mID, true);
    ticks(1);
    EXPECT_EQ(timers.Tempo, 140);
}

// Both rises in one tick: the tempo is set, then the clocks restart from zero and the tick goes on.
TEST_F(TempoTest, StrobeAndResetInOneTickSetTheTempoThenRestartTheClocks) {
    connectVal(tempo, TempoxInstance::kTempo, 1);
    set(1, 100);
    ticks(5);
    const std::uint8_t turbo = lists.ValueBus[Source::Turbo];
    set(2, 127);
    set(3, 127);
    ticks(1);
    EXPECT_EQ(timers.Tempo, 200);
    EXPECT_EQ(timers.TickMs, 12);  // 12.5, rounded half to even
    // Zeroed by the restart in the middle of the tick, then counted on by its closing steps.
    EXPECT_EQ(lists.ValueBus[Source::Turbo], 1);
    EXPECT_NE(turbo, 0);
    EXPECT_TRUE(engine.clock.started());
    ticks(2);
    EXPECT_EQ(lists.ValueBus[Source::Turbo], 3);
}

// The same on the real clock thread: the reset stops and starts the timer from inside its own handler.
TEST(TempoOnTheClockThread, AResetFromTheTickNeitherDeadlocksNorStopsTheClock) {
    Engine engine;
    installModuleTypes(engine);
    auto& sources = test::installOverBuilt<test::LevelType>(engine, TypeId::Value);
    auto& tempos = dynamic_cast<Tempox&>(*engine.type(TypeId::Tempox));
    auto turbo = [&] {
        std::lock_guard lock(engine.mutex);
        return engine.modLists.ValueBus[Source::Turbo];
    };
    auto waitTicks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const std::uint8_t before = turbo();
            for (int wait = 0; wait < 500 && turbo() == before; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_NE(turbo(), before) << "the clock stopped";
        }
    };
    {
        std::lock_guard lock(engine.mutex);
        engine.timers.SysFlags = 0;
        sources.Create();
        tempos.Create();
        auto& tempo = *tempos.at(0);
        const auto val = static_cast<std::int16_t>(engine.modLists.findSorted("Val-1"));
        tempo.connectInput(TempoxInstance::kStrobe, val);
        tempo.connectInput(TempoxInstance::kReset, val);
        engine.clock.StartTimers();
    }
    waitTicks(2);
    {
        std::lock_guard lock(engine.mutex);
        sources.at(0)->level = 127;
    }
    waitTicks(3);
    std::lock_guard lock(engine.mutex);
    EXPECT_EQ(engine.timers.Tempo, 128);
    EXPECT_TRUE(engine.clock.started());
}

}  // namespace
}  // namespace veltmark
