#include <gtest/gtest.h>

#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::LevelType;
using test::SumType;

// Test types in slots early (Clock) and late (Div) in the pass order, a source (Value), a display (Meter)
// and two outputs (Key Out, Chain).
struct TickTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    SumType& early = test::install<SumType>(engine, TypeId::Clock);
    SumType& late = test::install<SumType>(engine, TypeId::Div);
    LevelType& source = test::install<LevelType>(engine, TypeId::Value);
    SumType& display = test::install<SumType>(engine, TypeId::Meter);
    SumType& keyOut = test::install<SumType>(engine, TypeId::MIDIKey);
    SumType& chain = test::install<SumType>(engine, TypeId::Chain);

    std::int16_t pos(const std::string& name) { return static_cast<std::int16_t>(lists.findSorted(name)); }
    std::uint8_t out(SumType& type, int i = 0) { return lists.ValueBus[type.at(i)->busAddress()]; }
};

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
    for (int i = 0; i < 5; ++i) {
        late.Create();
        late.Recs[i].Priority = passes[i];
        late.at(i)->connect(0, pos(previous));
        previous = late.Recs[i].Name;
    }
    lists.ClockTick();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out(late, i), 5) << "pass " << passes[i];
}

TEST_F(TickTest, Passes4And5AreLeftToTheAbsoluteClocks) {
    late.Create();
    late.Create();
    late.Recs[0].Priority = 4;
    late.Recs[1].Priority = 5;
    for (int t = 0; t < 3; ++t) lists.ClockTick();
    EXPECT_EQ(late.at(0)->updates, 0);
    EXPECT_EQ(late.at(1)->updates, 0);
    lists.PhaseUpdate(4);
    EXPECT_EQ(late.at(0)->updates, 1);
    EXPECT_EQ(late.at(1)->updates, 0);
}

TEST_F(TickTest, MidiInputTakesOverPass6OfTheNextTickOnly) {
    late.Create();
    late.Recs[0].Priority = 6;
    auto& inst = *late.at(0);
    lists.ClockTick();
    EXPECT_EQ(inst.updates, 1);
    lists.MidiInTick();
    lists.MidiInTick();  // every MIDI update runs pass 6
    EXPECT_EQ(inst.updates, 3);
    lists.ClockTick();  // skipped once
    EXPECT_EQ(inst.updates, 3);
    EXPECT_FALSE(lists.SkipPass6);
    lists.ClockTick();
    EXPECT_EQ(inst.updates, 4);
}

TEST_F(TickTest, MidiInputUpdatesTheOutputsButNotChainNorTheOtherPasses) {
    late.Create();
    keyOut.Create();
    chain.Create();
    display.Create();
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
    late.Recs[0].Priority = 3;
    late.at(0)->offset = 44;
    keyOut.Create();
    keyOut.Recs[0].Priority = 5;  // ignored outside the processing types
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
    late.Recs[0].On = 0;
    late.at(0)->offset = 9;
    lists.ClockTick();
    EXPECT_EQ(late.at(0)->updates, 0);
    EXPECT_EQ(out(late), 0);
}

TEST_F(TickTest, FloatingSlidersResendOnEveryTickWhileAResetIsPending) {
    int resends = 0;
    engine.UpdateAllFCPCtrls = [&] { ++resends; };
    lists.ClockTick();
    engine.timers.ResetPending = true;
    lists.ClockTick();
    lists.ClockTick();
    EXPECT_EQ(resends, 2);
}

}  // namespace
}  // namespace veltmark
