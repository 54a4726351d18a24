/*
 * Exercises each random module type through the fixture's hand-ticked engine: Random, Rpt Rand,
 * Multi Rand with its MRand Out taps, Pattern Rand, Probability and Corruption. Draws are scripted
 * where a test needs exact values, and left to the generators where it only checks ranges or
 * repetition. Random and Rpt Rand take their draws from the runtime source, Probability and
 * Corruption from the library source. Several tests fix the write-on-change rule by planting a
 * value on an instance's bus and expecting it to survive an unchanged result. Sub-fixtures hold
 * one instance of the type under test, plus helpers that read its deal rows or pattern entries.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "engine/BasicMath.h"
#include "modules/random/RandomFixture.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

using test::kHeld;

constexpr float kTop = 0x1.fffffep-1f;  // the largest draw below 1

struct RandomTypesTest : test::RandomFixture {};

// ---- Random ----

TEST_F(RandomTypesTest, RandomDrawsBetweenItsBoundsInEitherOrderBothIncluded) {
    // The inputs are clock, upper and lower. A scripted draw of 0 must give the low bound and kTop
    // the high one, whichever input holds the larger.
    const struct {
        int upper, lower, low, high;
    } cases[] = {{10, 20, 10, 20}, {20, 10, 10, 20}, {64, 64, 64, 64}, {127, 0, 0, 127}};
    for (const auto& c : cases) {
        RandInstance& r = make<Rand>(TypeId::Rand);
        setAll(r, {0, c.upper, c.lower});
        scriptRuntime({0.0f, kTop});
        EXPECT_EQ(clock(r), c.low) << c.upper << "/" << c.lower;
        EXPECT_EQ(clock(r), c.high) << c.upper << "/" << c.lower;
        std::set<int> seen;
        // After the script runs out, the generator supplies 3000 edges over at most 128 values,
        // and every value in range is expected to appear.
        for (int v : clocks(r, 3000)) seen.insert(v);
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every value comes up";
    }
}

TEST_F(RandomTypesTest, RandomDrawsOncePerClockEdgeAndNeedsTheClockAtZeroFirst) {
    RandInstance& r = make<Rand>(TypeId::Rand);
    scriptRuntime({0.0f, kTop});
    // The bounds are 20 and 10. Since the clock starts high, there is no rising edge and nothing
    // is drawn yet.
    EXPECT_EQ(step(r, {127, 20, 10}), 0) << "a clock high from the start does not fire";
    EXPECT_EQ(step(r, {0}), 0);
    // The first rising edge uses the scripted 0 and gives the low bound 10; the next edge uses
    // kTop and gives 20.
    EXPECT_EQ(step(r, {127}), 10);
    EXPECT_EQ(step(r, {127}), 10) << "a held clock gives one value";
    EXPECT_EQ(step(r, {0}), 10);
    EXPECT_EQ(step(r, {127}), 20);
}

TEST_F(RandomTypesTest, TheResetPulseRaisesAnOutputBelowTheRangeLeavesTheBoxAndActsWhileOff) {
    RandInstance& r = make<Rand>(TypeId::Rand);
    setAll(r, {0, 20, 40});
    scriptRuntime({0.0f});
    EXPECT_EQ(clock(r), 20);
    // A reference to the bus byte, so values can be planted before each step and read after it.
    std::uint8_t& bus = lists.ValueBus[r.busAddress()];
    timers.ResetPending = true;
    const struct {
        bool on;
        int before, after;
    } cases[] = {{true, 5, 20}, {true, 100, 100}, {false, 5, 20}, {false, 19, 20}, {false, 20, 20}};
    for (const auto& c : cases) {
        type<Rand>(TypeId::Rand).SetEnabled(r.mID, c.on);
        bus = static_cast<std::uint8_t>(c.before);
        // kHeld leaves every input as it is, so only the pending reset acts.
        step(r, {kHeld});
        EXPECT_EQ(bus, c.after) << c.on << " " << c.before;
        EXPECT_EQ(r.Out, 20) << "the box keeps the last value drawn";
    }
    timers.ResetPending = false;
    bus = 5;
    EXPECT_EQ(clock(r), 5) << "an instance that is off draws nothing";
}

// ---- Rpt Rand ----

TEST_F(RandomTypesTest, RptRandGivesZeroToScalePlusOffsetAtMost127) {
    for (bool ticked : {false, true}) {
        Rand3Instance& r = make<Rand3>(TypeId::Rand3);
        r.setTicked(ticked);
        setAll(r, {0, 0, 33});
        for (int v : clocks(r, 20)) EXPECT_EQ(v, 33) << "Scale 0 gives the Offset; ticked " << ticked;
        setAll(r, {0, 100, 50});
        std::set<int> seen;
        for (int v : clocks(r, 300)) seen.insert(v);
        // Scale 100 with offset 50 reaches past 127 and is held there, so 127 is the largest value
        // seen.
        EXPECT_EQ(*seen.begin(), 50) << ticked;
        EXPECT_EQ(*seen.rbegin(), 127) << ticked;
    }
}

TEST_F(RandomTypesTest, RptRandRoundsTheProgramsDrawHalvesToEven) {
    Rand3Instance& r = make<Rand3>(TypeId::Rand3);
    setAll(r, {0, 2, 0});
    // 2 x 0.25 = 0.5 goes to 0, 2 x 0.75 = 1.5 to 2, 2 x 0.6 = 1.2 to 1.
    scriptRuntime({0.25f, 0.75f, 0.6f});
    EXPECT_EQ(clocks(r, 3), (std::vector<int>{0, 2, 1}));
}

TEST_F(RandomTypesTest, RptRandTickedWithASeedRestartsItsSequenceAfterEveryClockReset) {
    timers.RanSeed = 100;
    Rand3Instance& ticked = make<Rand3>(TypeId::Rand3);
    Rand3Instance& unticked = make<Rand3>(TypeId::Rand3);
    ticked.setTicked(true);
    setAll(unticked, {0, 127, 0});
    // Each run resets the clocks and then clocks the two instances in turn for 12 edges each, so
    // their sequences can be compared between runs.
    const auto run = [&] {
        engine.clock.ResetClocks();
        std::vector<int> a, b;
        for (int i = 0; i < 12; ++i) {
            a.push_back(clock(ticked));
            b.push_back(clock(unticked));
        }
        return std::pair(a, b);
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_NE(first.second, second.second) << "the program's generator never repeats";
}

TEST_F(RandomTypesTest, ACheckBoxIsRecalledAndStoredPerSnapshotAsItsByte) {
    Rand3Instance& r = make<Rand3>(TypeId::Rand3);
    // Choice holds the box for each snapshot; a 1 in snapshot 0 ticks it on recall.
    r.rec().Choice[0] = 1;
    lists.PatchChangeAll();
    EXPECT_TRUE(r.ticked());
    // Clearing the box changes its state, so the store writes 0.
    r.setTicked(false);
    lists.PatchStoreAll();
    EXPECT_EQ(r.rec().Choice[0], 0);
    r.rec().Choice[0] = 2;
    lists.PatchChangeAll();
    EXPECT_FALSE(r.ticked()) << "only 1 ticks the box";
    lists.PatchStoreAll();
    EXPECT_EQ(r.rec().Choice[0], 2) << "the byte goes back as it came";
}

// ---- Multi Rand and MRand Out ----

struct MultiRandTest : RandomTypesTest {
    // The instance under test; table holds its deal rows, addressed by row and instance number.
    URandInstance& multi = make<URand>(TypeId::URand);
    MultiRandValues& table = engine.state<MultiRandValues>();

    // The entries from row first to row last of this instance's column, in row order.
    std::vector<int> rows(int first, int last) const {
        std::vector<int> out;
        for (int k = first; k <= last; ++k) out.push_back(table.at(k, multi.mID));
        return out;
    }
    static std::vector<int> sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(MultiRandTest, ADealWritesEveryValueOnceIntoItsRowsItsOutputTheFirst) {
    setAll(multi, {0, 5, 0});
    for (int deal = 0; deal < 20; ++deal) {
        const int out = clock(multi);
        // Range 5 with offset 0 must deal each of 0 to 5 once into rows 0 to 5, and the output is
        // the value in row 0.
        EXPECT_EQ(sorted(rows(0, 5)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(out, table.at(0, multi.mID));
    }
    setAll(multi, {0, 5, 125});
    clock(multi);
    // Offset 125 shifts the deal to 125..130, each held at 127, so four rows read 127.
    EXPECT_EQ(sorted(rows(0, 5)), (std::vector<int>{125, 126, 127, 127, 127, 127}));
}

TEST_F(MultiRandTest, RangeZeroTossesACoinAndLeavesTheTable) {
    setAll(multi, {0, 10, 0});
    clock(multi);
    const std::vector<int> before = rows(0, 127);
    for (int offset : {0, 50}) {
        setAll(multi, {0, 0, offset});
        std::set<int> seen;
        for (int v : clocks(multi, 60)) seen.insert(v);
        // With range 0 the output takes only two values: 0 or 1 at offset 0, and 0 or 50 at offset
        // 50. Both are expected to show within 60 edges.
        EXPECT_EQ(seen, (std::set<int>{0, offset == 0 ? 1 : offset})) << offset;
    }
    // Range 0 writes nothing into the rows, so the earlier deal of eleven values stays.
    EXPECT_EQ(rows(0, 127), before);
}

TEST_F(MultiRandTest, ASmallerDealLeavesTheRowsBeyondIt) {
    setAll(multi, {0, 10, 0});
    clock(multi);
    // Rows 4 to 10 of the range-10 deal, which a range-3 deal must leave untouched.
    const std::vector<int> tail = rows(4, 10);
    setAll(multi, {0, 3, 0});
    clock(multi);
    EXPECT_EQ(sorted(rows(0, 3)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rows(4, 10), tail);
}

TEST_F(MultiRandTest, ARangeAboveTheTableKeepsToItsRows) {
    setAll(multi, {0, 127, 0});
    clock(multi);
    std::vector<int> all = sorted(rows(0, 127));
    // Range 127 fills all 128 rows with each value once, so none is repeated and none left out.
    for (int k = 0; k < 128; ++k) ASSERT_EQ(all[k], k);
}

TEST_F(MultiRandTest, WithASeedTheDealsReplayAfterEveryClockResetAndWithoutOneTheyDoNot) {
    setAll(multi, {0, 20, 0});
    const auto deals = [&] {
        engine.clock.ResetClocks();
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) {
            clock(multi);
            for (int v : rows(0, 20)) out.push_back(v);
        }
        return out;
    };
    timers.RanSeed = 100;
    EXPECT_EQ(deals(), deals());
    timers.RanSeed = 0;
    EXPECT_NE(deals(), deals());
}

TEST_F(MultiRandTest, MRandOutChannelsShowTheRestOfTheDealInTheSameTick) {
    std::vector<URanOutInstance*> taps;
    // Tap c is set to channel c. Together with the output, the five taps cover rows 0 to 5, so
    // channel c reads row c + 1.
    for (int c = 0; c < 5; ++c) {
        taps.push_back(&make<URanOut>(TypeId::URanOut));
        taps.back()->chooseChannel(c);
    }
    setAll(multi, {0, 5, 0});
    for (int deal = 0; deal < 5; ++deal) {
        std::vector<int> set{clock(multi)};
        for (URanOutInstance* tap : taps) set.push_back(tap->output());
        // The taps must show the same tick's deal, not the one before.
        EXPECT_EQ(sorted(set), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST_F(MultiRandTest, MRandOutWritesOnlyOnChange) {
    URanOutInstance& tap = make<URanOut>(TypeId::URanOut);
    tap.chooseChannel(126);
    lists.ValueBus[tap.busAddress()] = 99;
    lists.ClockTick();
    EXPECT_EQ(tap.output(), 99) << "the entry is still 0, as the tap last wrote";
    // Channel 126 reads row 127, so changing that entry makes the tap write at the next tick.
    table.at(127, multi.mID) = 7;
    lists.ClockTick();
    EXPECT_EQ(tap.output(), 7);
    lists.ValueBus[tap.busAddress()] = 99;
    lists.ClockTick();
    // The entry, 7, equals the tap's last write, so the planted 99 stays.
    EXPECT_EQ(tap.output(), 99);
}

TEST_F(RandomTypesTest, MRandOutListsOneSourceWithoutMultiRandAndKeepsStoredChoicesInItsLists) {
    URanOutInstance& tap = make<URanOut>(TypeId::URanOut);
    // With no Multi Rand instance the source list has a single entry, so a choice of 3 leaves the
    // index at 0.
    EXPECT_EQ(tap.sourceCount(), 1);
    tap.chooseSource(3);
    EXPECT_EQ(tap.SourceIndex, 0);
    // On recall, stored indexes past the ends of the lists are brought to the last entries:
    // channel 126 and source 0.
    tap.rec().ChannelIndex[0] = 200;
    tap.rec().SourceIndex[0] = 200;
    lists.PatchChangeAll();
    EXPECT_EQ(tap.ChannelIndex, 126);
    EXPECT_EQ(tap.SourceIndex, 0);
    lists.ClockTick();

    for (int i = 0; i < 3; ++i) type<URand>(TypeId::URand).Create();
    // Three Multi Rand instances give three sources; a stored 2 is used as it is.
    EXPECT_EQ(tap.sourceCount(), 3);
    tap.rec().SourceIndex[0] = 2;
    lists.PatchChangeAll();
    EXPECT_EQ(tap.SourceIndex, 2);
    tap.rec().SourceIndex[0] = 9;
    lists.PatchChangeAll();
    EXPECT_EQ(tap.SourceIndex, 2) << "brought to the list's last entry";
}

// ---- Pattern Rand ----

struct PatternRandTest : RandomTypesTest {
    RanPatInstance& pat = make<RanPat>(TypeId::RanPat);
    const RanFunTable& tables = engine.ranFunTable;

    // Builds the tables from the seed before any test reads them.
    PatternRandTest() { engine.ranFunTable.BuildRandomTables(); }
    // The table entry at i scaled by 127 and converted with basic::toInteger; the tests expect
    // this as Pattern Rand's output at walk position i.
    int entry(int i, bool smooth = false) const {
        return basic::toInteger(127.0f * (smooth ? tables.SmoothRandomTable : tables.RandomTable)[i]);
    }
};

TEST_F(PatternRandTest, ScaleAndOffsetBoundTheValue) {
    // The inputs are clock, pattern, input 2, reset, scale and offset. Scale 0 gives the offset,
    // and scale 127 with offset 127 gives 127.
    setAll(pat, {0, 0, 0, 0, 0, 40});
    for (int v : clocks(pat, 10)) EXPECT_EQ(v, 40) << "Scale 0 gives the Offset";
    setAll(pat, {0, 0, 0, 0, 127, 127});
    for (int v : clocks(pat, 10)) EXPECT_EQ(v, 127);
}

TEST_F(PatternRandTest, AResetPulsePlaysThePatternStartThenTheClockWalksOn) {
    // A reset on input 3 with pattern 5 starts the walk at 5 x 128 = 640.
    EXPECT_EQ(step(pat, {0, 5, 0, 127}), entry(640));
    EXPECT_EQ(step(pat, {0, 5, 0, 127}), entry(640)) << "held reset holds the start";
    EXPECT_EQ(step(pat, {0, 5, 0, 0}), entry(640));
    // Each rising clock edge moves the walk one entry forward from the start.
    EXPECT_EQ(clocks(pat, 3), (std::vector<int>{entry(641), entry(642), entry(643)}));
    EXPECT_EQ(step(pat, {127, 9}), entry(643)) << "the Pattern input alone changes nothing";
}

TEST_F(PatternRandTest, TheResetPulseOfTheProgramRestartsEveryPattern) {
    setAll(pat, {0, 2});
    clocks(pat, 4);
    timers.ResetPending = true;
    // The program's pending reset restarts pattern 2 at 2 x 128 = 256 without the reset input.
    EXPECT_EQ(step(pat, {0}), entry(256));
    timers.ResetPending = false;
    EXPECT_EQ(clock(pat), entry(257));
}

TEST_F(PatternRandTest, TheWalkWrapsBothWays) {
    // Pattern 0 starts at entry 0. With input 2 at 127 the walk steps backwards, so the next edge
    // wraps to the last entry, 16383.
    EXPECT_EQ(step(pat, {0, 0, 127, 127}), entry(0));
    step(pat, {0, 0, 127, 0});
    EXPECT_EQ(clock(pat), entry(16383)) << "backwards from 0";
    pat.Position = 16383;
    // With input 2 back at 0 and Position set to 16383, the first edge shows that entry and the
    // next wraps forward to 0.
    step(pat, {0, 0, 0});
    EXPECT_EQ(clock(pat), entry(16383));
    EXPECT_EQ(clock(pat), entry(0)) << "forwards from 16383";
}

TEST_F(PatternRandTest, TheCheckBoxSwitchesTablesAtTheSameIndex) {
    // Pattern 1 starts at 128 and the first edge reaches 129; ticking the box then reads the
    // smooth table, going on to index 130.
    step(pat, {0, 1, 0, 127});
    step(pat, {0, 1, 0, 0});
    EXPECT_EQ(clock(pat), entry(129));
    pat.setTicked(true);
    EXPECT_EQ(clock(pat), entry(130, true));
}

// ---- Probability ----

struct ProbabilityTest : RandomTypesTest {
    ProbInstance& prob = make<Prob>(TypeId::Prob);
    TableSet& tables = engine.tables.Tables;

    // The clock is on input 0, and the table input reads constant 3, the table that weights fills.
    ProbabilityTest() { setAll(prob, {0, 3}); }
    // Clears all kTableSteps steps of table 3, then gives each listed step its weight.
    void weights(std::initializer_list<std::pair<int, int>> set) {
        for (int i = 0; i < kTableSteps; ++i) tables.value(3, i) = 0;
        for (auto [i, w] : set) tables.value(3, i) = static_cast<std::uint8_t>(w);
    }
};

TEST_F(ProbabilityTest, TheWeightsOfTheTableDecideTheDraw) {
    weights({});
    for (int v : clocks(prob, 20)) EXPECT_EQ(v, 0) << "a table of zeros gives 0";
    weights({{77, 5}});
    for (int v : clocks(prob, 20)) EXPECT_EQ(v, 77);
    weights({{0, 1}, {127, 1}});
    int zeros = 0, tops = 0;
    for (int i = 0; i < 100; ++i) {
        // Draws (i + 0.5) / 100 lie evenly over [0, 1), so two equal weights must split the 100
        // draws exactly 50/50.
        scriptLibrary({(i + 0.5f) / 100});
        const int v = clock(prob);
        zeros += v == 0;
        tops += v == 127;
    }
    EXPECT_EQ(zeros, 50);
    EXPECT_EQ(tops, 50);
}

TEST_F(ProbabilityTest, TheResetPulseCountsAsAClockAndATableChangeDrawsNothing) {
    weights({{9, 1}});
    step(prob, {0});
    timers.ResetPending = true;
    // With the reset pending, an update with the clock still at 0 draws, and gives 9, the only
    // weighted step.
    EXPECT_EQ(step(prob, {0}), 9);
    lists.ValueBus[prob.busAddress()] = 99;
    EXPECT_EQ(step(prob, {0}), 99) << "one draw per pulse";
    timers.ResetPending = false;
    // The table input moves to 4 without a clock edge. Table follows, but nothing is drawn, so 99
    // stays.
    EXPECT_EQ(step(prob, {0, 4}), 99);
    EXPECT_EQ(prob.Table, 4);
}

TEST_F(ProbabilityTest, TheFillEditorWritesIntoTheTableItWasOpenedOn) {
    UpdateSeq& fill = engine.state<UpdateSeq>();
    weights({{0, 8}});
    lists.ClockTick();
    // openFill copies table 3 into FillBuffer, so the weight 8 of step 0 shows in slot 0.
    prob.openFill();
    EXPECT_EQ(fill.FillBuffer[0], 8);
    // After the fill is opened, the instance is switched to table 5; the values must still return
    // into table 3.
    step(prob, {kHeld, 5});
    fill.FillBuffer[1] = 200;
    fill.ReturnFillValues();
    EXPECT_EQ(tables.value(3, 1), 200) << "a table keeps whole bytes";
    EXPECT_EQ(tables.value(5, 1), 0);
    fill.closeFill(TypeId::Prob);
}

// ---- Corruption ----

TEST_F(RandomTypesTest, CorruptionPassesSubstitutesOrAddsByItsChance) {
    // The inputs are clock, value, probability and offset. Probability 0 passes the value, and 100
    // always corrupts it. Adding holds the result at 127 (100 + 50 = 150), and probability 127
    // also substitutes every time.
    const struct {
        int probability;
        bool substitute;
        int value, offset, out;
    } cases[] = {{0, false, 60, 50, 60}, {0, true, 60, 50, 60}, {100, true, 60, 50, 50},
                 {100, false, 100, 50, 127}, {100, false, 10, 50, 60}, {127, true, 1, 2, 2}};
    for (const auto& c : cases) {
        CoruptInstance& cr = make<Corupt>(TypeId::Corupt);
        cr.setTicked(c.substitute);
        setAll(cr, {0, c.value, c.probability, c.offset});
        for (int v : clocks(cr, 10)) EXPECT_EQ(v, c.out) << c.probability << " " << c.substitute << " " << c.value;
    }
}

TEST_F(RandomTypesTest, CorruptionWritesOnlyOnChangeAndDrawsOncePerEdge) {
    CoruptInstance& cr = make<Corupt>(TypeId::Corupt);
    setAll(cr, {0, 40, 50, 10});
    // Probability 50 corrupts a draw of 0..49 and passes one of 50..99.
    scriptLibrary({0.6f, 0.6f, 0.2f});
    // The draw 0.6 falls in 50..99, so the value 40 passes.
    EXPECT_EQ(clock(cr), 40);
    lists.ValueBus[cr.busAddress()] = 99;
    EXPECT_EQ(clock(cr), 99) << "an equal sample writes nothing";
    // The draw 0.2 corrupts by adding the offset: 40 + 10 = 50.
    EXPECT_EQ(clock(cr), 50);
    EXPECT_EQ(step(cr, {kHeld, 70}), 50) << "the Value input is sampled on the edge only";
}

}  // namespace
}  // namespace veltmark
