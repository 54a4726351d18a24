/*
 * Checks how ModLists runs a tick. The TickTest fixture installs six test types into one Engine
 * and wires instances by their sorted name positions. Each test then drives ClockTick, MidiInTick
 * or PhaseUpdate and reads results from the ValueBus or from each instance's update counter.
 * Processing instances carry a pass number, set by SetPriority, and an enabled flag. The tests pin
 * which passes each entry point runs, that outputs and displays ignore priority, and that the set
 * of instances a tick updates follows every enable, priority, unload, clear and load change.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/ModuleStatus.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::LevelType;
using test::SumType;

// Test types in slots early (Clock) and late (Div) in the pass order, a source (Value), a display (Meter)
// and two outputs (Key Out, Chain).
struct TickTest : ::testing::Test {
    // Members are built in declaration order, so the engine must come before the reference to its
    // lists and before the installs that need it.
    Engine engine;
    ModLists& lists = engine.modLists;
    SumType& early = test::install<SumType>(engine, TypeId::Clock);
    SumType& late = test::install<SumType>(engine, TypeId::Div);
    LevelType& source = test::install<LevelType>(engine, TypeId::Value);
    SumType& display = test::install<SumType>(engine, TypeId::Meter);
    SumType& keyOut = test::install<SumType>(engine, TypeId::MIDIKey);
    SumType& chain = test::install<SumType>(engine, TypeId::Chain);

    // Turns an instance name such as "Div-1" into its index in the sorted name list, which is the
    // form connect takes for an input source.
    std::int16_t pos(const std::string& name) { return static_cast<std::int16_t>(lists.findSorted(name)); }
    // Reads the output of instance i of a type from that instance's own address on the value bus.
    std::uint8_t out(SumType& type, int i = 0) { return lists.ValueBus[type.at(i)->busAddress()]; }
};

// Worked trace: on tick one Clock gives 10 + 0 and Div gives 10. On tick two Clock gives 20 + 10 =
// 30, because Div's 10 is still on the bus when Clock runs, and Div then reads that 30.
TEST_F(TickTest, ASourceEarlierInTheOrderIsReadTheSameTickALaterOneTheTickAfter) {
    source.Create();
    early.Create();
    late.Create();
    early.at(0)->connect(0, pos("Val-1"));
    late.at(0)->connect(0, pos("Clock-1"));
    early.at(0)->connect(1, pos("Div-1"));  // feedback from later in the order

    source.at(0)->level = 10;
    lists.ClockTick();
    EXPECT_EQ(out(early), 10);  // the source updated before the passes
    EXPECT_EQ(out(late), 10);   // Clock comes before Div in the same pass

    source.at(0)->level = 20;
    lists.ClockTick();
    EXPECT_EQ(out(early), 30);  // 20 + Div's output of the previous tick
    EXPECT_EQ(out(late), 30);
}

TEST_F(TickTest, PassesRunInTheOrder1_0_6_2_3) {
    // A chain through one type: each instance reads the one before; the chain settles in one tick only
    // when the passes run in the order 1, 0, 6, 2, 3.
    const std::int16_t passes[] = {1, 0, 6, 2, 3};
    source.Create();
    source.at(0)->level = 5;
    std::string previous = "Val-1";
    // Each new Div instance takes the next pass from the list and reads the instance made just
    // before it; the first one reads the source.
    for (int i = 0; i < 5; ++i) {
        late.Create();
        late.SetPriority(i, passes[i]);
        late.at(i)->connect(0, pos(previous));
        // The record name is what the next instance looks up with pos.
        previous = late.Recs[i].Name;
    }
    lists.ClockTick();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out(late, i), 5) << "pass " << passes[i];
}

TEST_F(TickTest, Passes4And5AreLeftToTheAbsoluteClocks) {
    late.Create();
    late.Create();
    late.SetPriority(0, 4);
    late.SetPriority(1, 5);
    // Three clock ticks leave both counters at zero, so ClockTick never runs pass 4 or 5;
    // PhaseUpdate(4) then runs pass 4 alone.
    for (int t = 0; t < 3; ++t) lists.ClockTick();
    EXPECT_EQ(late.at(0)->updates, 0);
    EXPECT_EQ(late.at(1)->updates, 0);
    lists.PhaseUpdate(4);
    EXPECT_EQ(late.at(0)->updates, 1);
    EXPECT_EQ(late.at(1)->updates, 0);
}

TEST_F(TickTest, MidiInputTakesOverPass6OfTheNextTickOnly) {
    late.Create();
    late.SetPriority(0, 6);
    auto& inst = *late.at(0);
    lists.ClockTick();
    EXPECT_EQ(inst.updates, 1);
    lists.MidiInTick();
    lists.MidiInTick();  // every MIDI update runs pass 6
    EXPECT_EQ(inst.updates, 3);
    lists.ClockTick();  // skipped once
    EXPECT_EQ(inst.updates, 3);
    // Skipping once clears the flag, so the tick after that runs pass 6 again.
    EXPECT_FALSE(lists.SkipPass6);
    lists.ClockTick();
    EXPECT_EQ(inst.updates, 4);
}

TEST_F(TickTest, MidiInputUpdatesTheOutputsButNotChainNorTheOtherPasses) {
    late.Create();
    keyOut.Create();
    chain.Create();
    display.Create();
    // Of the four instances only the key output is updated by MIDI input; Chain, the display and
    // the processing pass wait for the clock tick.
    lists.MidiInTick();
    EXPECT_EQ(late.at(0)->updates, 0);
    EXPECT_EQ(display.at(0)->updates, 0);
    EXPECT_EQ(keyOut.at(0)->updates, 1);
    EXPECT_EQ(chain.at(0)->updates, 0);
    lists.ClockTick();
    EXPECT_EQ(chain.at(0)->updates, 1);
    EXPECT_EQ(keyOut.at(0)->updates, 2);
}

TEST_F(TickTest, OutputsAndDisplaysSeeEveryPassOfTheTickWhateverTheirPriority) {
    late.Create();
    late.SetPriority(0, 3);
    late.at(0)->offset = 44;
    keyOut.Create();
    keyOut.SetPriority(0, 5);  // ignored outside the processing types
    // Both readers name Div-1, whose offset of 44 in pass 3 must already be on the bus when the
    // outputs and the display update.
    keyOut.at(0)->connect(0, pos("Div-1"));
    display.Create();
    display.at(0)->connect(0, pos("Div-1"));
    lists.ClockTick();
    EXPECT_EQ(keyOut.at(0)->updates, 1);
    EXPECT_EQ(display.at(0)->updates, 1);
    EXPECT_EQ(lists.ValueBus[late.at(0)->busAddress()], 44);
}

TEST_F(TickTest, ADisabledInstanceIsNotComputed) {
    late.Create();
    // An offset of 9 would show on the bus if the instance ran; instead both the bus and the
    // counter stay at 0.
    late.SetEnabled(0, false);
    late.at(0)->offset = 9;
    lists.ClockTick();
    EXPECT_EQ(late.at(0)->updates, 0);
    EXPECT_EQ(out(late), 0);
}

TEST_F(TickTest, FloatingSlidersResendOnEveryTickWhileAResetIsPending) {
    int resends = 0;
    // The hook counts resends. The first tick runs before ResetPending is set, so only the two
    // later ticks call it.
    engine.UpdateAllFCPCtrls = [&] { ++resends; };
    lists.ClockTick();
    engine.timers.ResetPending = true;
    lists.ClockTick();
    lists.ClockTick();
    EXPECT_EQ(resends, 2);
}

// Three Div instances in pass 0, then one change; the tick must follow it at once. -1: no instance there.
TEST_F(TickTest, TheTickFollowsEveryChangeOfWhichInstancesItUpdates) {
    struct Case {
        const char* change;
        std::function<void(TickTest&)> apply;
        std::array<int, 3> updates;
    };
    const Case cases[] = {
        {"disable", [](TickTest& t) { t.late.SetEnabled(1, false); }, {1, 0, 1}},
        {"disable, enable", [](TickTest& t) {
             t.late.SetEnabled(1, false);
             t.late.SetEnabled(1, true);
         }, {1, 1, 1}},
        {"to pass 4", [](TickTest& t) { t.late.SetPriority(1, 4); }, {1, 0, 1}},
        {"to pass 4 and back", [](TickTest& t) {
             t.late.SetPriority(1, 4);
             t.late.SetPriority(1, 3);
         }, {1, 1, 1}},
        {"status dialog: pass 5",
         [](TickTest& t) { applyModuleStatus(t.engine, TypeId::Div, 1, {.option = 5, .enabled = true}); },
         {1, 0, 1}},
        {"status dialog: off",
         [](TickTest& t) { applyModuleStatus(t.engine, TypeId::Div, 2, {.option = 1, .enabled = false}); },
         {1, 1, 0}},
        {"unload", [](TickTest& t) { t.late.Unload(1); }, {1, -1, 1}},
        {"unload, create", [](TickTest& t) {
             t.late.Unload(1);
             // The expectation {1, 1, 1} requires the new instance to fill the slot freed by the
             // unload.
             t.late.Create();
         }, {1, 1, 1}},
        {"clear", [](TickTest& t) { t.lists.ClearPatch(); }, {-1, -1, -1}},
        {"load",
         [](TickTest& t) {
             // Copies the records as a saved file would hold them, then turns instance 0 off and
             // moves instance 2 to pass 4 before reloading, so only instance 1 is expected to
             // update.
             std::vector<test::SumRecord> file(t.late.Recs.begin(), t.late.Recs.end());
             file[0].On = 0;
             file[2].Priority = 4;
             t.lists.ClearPatch();
             t.late.Recs = file;
             t.late.CreateFromRecords(3);
             t.late.PostLoad();
         },
         {0, 1, 0}},
    };
    // Every case starts from a cleared patch with three new Div instances in the default pass 0,
    // applies its change, then runs one clock tick.
    for (const Case& c : cases) {
        lists.ClearPatch();
        for (int i = 0; i < 3; ++i) late.Create();
        c.apply(*this);
        lists.ClockTick();
        for (int i = 0; i < 3; ++i) {
            // After a clear the type may have fewer than three slots, and after an unload the slot
            // holds nothing, so a missing instance is read as null.
            const test::SumInstance* inst = i < late.slotCount() ? late.at(i) : nullptr;
            // A negative expectation asks for an empty slot. Otherwise an empty slot reports -1,
            // which no expected count matches.
            if (c.updates[i] < 0)
                EXPECT_EQ(inst, nullptr) << c.change << ", instance " << i;
            else
                EXPECT_EQ(inst ? inst->updates : -1, c.updates[i]) << c.change << ", instance " << i;
        }
    }
}

TEST_F(TickTest, ATypeRunsOnlyInThePassesWhereItHasInstances) {
    // Runs with kEveryInstance is true while the type has any enabled instance. With a pass number
    // it is true only if an enabled instance sits in that pass, and kPasses is out of range.
    constexpr std::int16_t every = ModuleTypeProcs::kEveryInstance;
    EXPECT_FALSE(late.Runs(every));
    late.Create();
    EXPECT_TRUE(late.Runs(every));
    EXPECT_TRUE(late.Runs(0));
    EXPECT_FALSE(late.Runs(3));
    late.SetPriority(0, 3);
    EXPECT_FALSE(late.Runs(0));
    EXPECT_TRUE(late.Runs(3));
    late.SetEnabled(0, false);
    EXPECT_FALSE(late.Runs(3));
    EXPECT_FALSE(late.Runs(every));
    EXPECT_FALSE(early.Runs(every));
    EXPECT_FALSE(late.Runs(ModuleTypeProcs::kPasses));  // no such pass
}

}  // namespace
}  // namespace veltmark
