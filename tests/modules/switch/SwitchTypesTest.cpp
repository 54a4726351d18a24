/*
 * Tests the switch module types on a clock fixture. Switch<N> and Relay2 pass the input a select
 * value picks, and Latest passes whichever input changed most recently. Select writes a value into
 * channel tables shared by every Select, and Sel Out reads those tables. Each fixture wires inputs
 * to Val-n modules or constants, sets the values, runs ticks and reads the result from the value
 * bus. The last test checks the byte sizes that blank switch records take in a module file.
 */
#include <array>
#include <vector>

#include "modules/clocks/ClockFixture.h"
#include "modules/switch/SwitchCatalog.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

// Val-1 drives the select input; switched input k reads the constant 10 + k, so the output names the
// input passed.
struct SwitchTypesTest : test::ClockFixture {
    template <class Type>
    auto& wiredSwitch(TypeId id) {
        // Switched input k reads the constant 10 + k, so an output of 12 means input 2 was passed.
        auto& m = make<Type>(id);
        for (int k = 0; k < m.kSwitched; ++k) connectConstant(m, k, 10 + k);
        connectVal(m, m.kSelect, 1);
        return m;
    }
    // The input a select value passes, read from the output.
    int passed(const ModuleInstance& m, int select) {
        set(1, static_cast<std::uint8_t>(select));
        // One tick follows each new select value, so every case sees only the value set just
        // before it.
        ticks(1);
        // Subtracting 10 undoes the constant offset and gives the input index.
        return m.output() - 10;
    }
};

TEST_F(SwitchTypesTest, TheSelectValuePicksTheSwitchedInput) {
    auto& s2 = wiredSwitch<Switch<2>>(TypeId::Switch2);
    auto& s4 = wiredSwitch<Switch<4>>(TypeId::Switch4);
    auto& s8 = wiredSwitch<Switch<8>>(TypeId::Switch8);
    auto& s16 = wiredSwitch<Switch<16>>(TypeId::Switch16);
    auto& relay = wiredSwitch<Relay2>(TypeId::Relay2);
    // The cases show the select value wrapping by the input count: s4 at 5 passes 1, and s16 at 16
    // passes 0. 127 reaches the last input of every size, and the relay passes input 0 only for 0
    // and input 1 for any other value.
    const struct {
        const ModuleInstance& m;
        int select, input;
    } cases[] = {
        {s4, 0, 0}, {s4, 1, 1}, {s4, 2, 2}, {s4, 3, 3}, {s4, 5, 1},
        {s16, 16, 0}, {s16, 9, 9},
        {s2, 127, 1}, {s4, 127, 3}, {s8, 127, 7}, {s16, 127, 15},
        {relay, 0, 0}, {relay, 1, 1}, {relay, 2, 1}, {relay, 64, 1}, {relay, 127, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(passed(c.m, c.select), c.input) << static_cast<int>(c.m.info().id) << " select " << c.select;
    // Switch<2> passes select % 2 over the whole 0..127 range; for example, 127 passes 1.
    for (int select = 0; select < 128; ++select) EXPECT_EQ(passed(s2, select), select % 2) << select;
}

TEST_F(SwitchTypesTest, TheOutputIsWrittenOnEveryUpdateAndAnInstanceSwitchedOffChangesNothing) {
    auto& s = wiredSwitch<Switch<4>>(TypeId::Switch4);
    EXPECT_EQ(passed(s, 2), 2);
    // A foreign value on the bus is replaced with 12 on the next tick, so the output is written on
    // every update, not only when it changes.
    lists.ValueBus[s.busAddress()] = 99;  // put there by anything else
    ticks(1);
    EXPECT_EQ(s.output(), 12) << "rewritten although the value did not change";
    EXPECT_EQ(s.CurSel, 2);

    type<Switch<4>>(TypeId::Switch4).SetEnabled(s.mID, false);
    lists.ValueBus[s.busAddress()] = 99;
    // The result 89 is the stray 99 less the 10 that passed() subtracts. The disabled instance
    // wrote nothing, and CurSel and Out keep 2 and 12.
    EXPECT_EQ(passed(s, 3), 89);
    EXPECT_EQ(s.CurSel, 2);
    EXPECT_EQ(s.Out, 12);
}

// Val-1 .. Val-3 drive the three inputs; the output and the highlighted box after each step.
struct LatestTest : SwitchTypesTest {
    // The instance is made in the member initializer, so the constructor body can wire Val-1 ..
    // Val-3 to its three inputs.
    LatestInstance& latest = make<Latest>(TypeId::Latest);
    LatestTest() {
        for (int k = 0; k < 3; ++k) connectVal(latest, k, k + 1);
    }
    void step(int a0, int a1, int a2) {
        set(1, static_cast<std::uint8_t>(a0));
        set(2, static_cast<std::uint8_t>(a1));
        set(3, static_cast<std::uint8_t>(a2));
        ticks(1);
    }
};

TEST_F(LatestTest, TheLastChangedInputIsPassedAndItsBoxHighlighted) {
    // Each step sets all three inputs before its one tick, so the changes in a step are seen
    // together.
    step(0, 0, 0);
    EXPECT_EQ(latest.output(), 0);
    step(0, 0, 40);
    EXPECT_EQ(latest.output(), 40);
    EXPECT_EQ(latest.LitIn, 2);
    EXPECT_EQ(latest.Passed[2], 40);
    step(0, 10, 40);
    EXPECT_EQ(latest.output(), 10);
    EXPECT_EQ(latest.LitIn, 1);
    EXPECT_EQ(latest.Passed[2], 40) << "the old box keeps its value";
}

TEST_F(LatestTest, TheLowestChangedInputWinsAndTheOthersChangesAreTakenIn) {
    // Inputs 0 and 2 change in the same tick and input 0, the lowest, is passed. Repeating the
    // step shows that input 2's change was taken in then, because only a fresh change to 31 makes
    // it the latest.
    step(20, 0, 30);
    EXPECT_EQ(latest.output(), 20);
    step(20, 0, 30);
    EXPECT_EQ(latest.output(), 20) << "input 2's change is not reported later";
    EXPECT_EQ(latest.LitIn, 0);
    step(20, 0, 31);
    EXPECT_EQ(latest.output(), 31);
}

TEST_F(LatestTest, AnInputThatBecameTheLatestAndReturnsToTheOldOutputIsWrittenAgain) {
    step(0, 0, 50);
    EXPECT_EQ(latest.output(), 50);
    // Input 2 returns to 0, which equals the output from before it became the latest, and that
    // value is still written.
    step(0, 0, 0);
    EXPECT_EQ(latest.output(), 0);
}

// Val-1 is the value, Val-2 the select value; cells are read through SelectTables.
struct SelectTest : SwitchTypesTest {
    SelectInstance& select = make<Selct>(TypeId::Selct);
    // The tables are shared by all Selects and indexed by the instance's mID.
    SelectTables& tables = *selectTables(engine);
    SelectTest() {
        connectVal(select, SelectInstance::kValue, 1);
        connectVal(select, SelectInstance::kSelect, 2);
    }
    // The arguments come as select then value, while Val-1 carries the value and Val-2 the select.
    void update(int s, int v) {
        set(1, static_cast<std::uint8_t>(v));
        set(2, static_cast<std::uint8_t>(s));
        ticks(1);
    }
    // The instance's 23 channels as Sel Out lists them, then bit 7's cell.
    std::vector<int> cells() {
        std::vector<int> out;
        for (int c = 0; c < SelectTables::kChannels; ++c) out.push_back(tables.channel(c, select.mID));
        out.push_back(tables.multi(7, select.mID));
        return out;
    }
    static std::vector<int> expected(std::initializer_list<std::pair<int, int>> set) {
        std::vector<int> out(SelectTables::kChannels + 1, 0);
        for (const auto& [channel, value] : set) out[channel] = value;
        return out;
    }
    // m(bit) is the cell index of a select bit, placed after the exclusive channels.
    static constexpr int m(int bit) { return SelectTables::kExclusive + bit; }
};

TEST_F(SelectTest, WithTheGateOffTheCellsNotAddressedKeepTheirValues) {
    update(0, 7);
    EXPECT_EQ(select.output(), 7);
    update(3, 50);
    update(5, 60);
    // Select 3 puts 50 on channel 2 (select minus one) and on bits 0 and 1. Select 5 then puts 60
    // on channel 4 and on bits 0 and 2. Bit 1 and channel 2 keep 50, and select 0 writes only the
    // own output, which stays 7.
    EXPECT_EQ(cells(), expected({{2, 50}, {4, 60}, {m(0), 60}, {m(1), 50}, {m(2), 60}}));
    EXPECT_EQ(select.output(), 7) << "the own output keeps the value it had";
}

TEST_F(SelectTest, WithTheGateOnOnlyTheAddressedCellsHoldTheValue) {
    select.setGated(true);
    update(0, 7);
    update(3, 50);
    update(5, 60);
    // With the gate on, the cells select 5 does not address are zeroed. Select 0 clears every cell
    // and puts its value on the own output.
    EXPECT_EQ(cells(), expected({{4, 60}, {m(0), 60}, {m(2), 60}}));
    EXPECT_EQ(select.output(), 0);
    update(0, 9);
    EXPECT_EQ(cells(), expected({}));
    EXPECT_EQ(select.output(), 9);
}

// Select 16 and every value above it write channel 15. A select of 17 (binary 10001) also writes
// bits 0 and 4. Bit 7's cell stays 0 for every 7-bit select.
TEST_F(SelectTest, EverySelectValueWritesItsExclusiveChannelAndItsBits) {
    select.setGated(true);
    const struct {
        int s;
        std::vector<int> cells;
    } cases[] = {
        {1, expected({{0, 5}, {m(0), 5}})},
        {16, expected({{15, 5}, {m(4), 5}})},
        {17, expected({{15, 5}, {m(0), 5}, {m(4), 5}})},
        {127, expected({{15, 5}, {m(0), 5}, {m(1), 5}, {m(2), 5}, {m(3), 5}, {m(4), 5}, {m(5), 5}, {m(6), 5}})},
    };
    for (const auto& c : cases) {
        update(c.s, 5);
        EXPECT_EQ(cells(), c.cells) << c.s;
    }
}

TEST_F(SelectTest, SelOutsReadTheChannelsOfTheirSelect) {
    auto& selOuts = type<SelOut>(TypeId::SelOut);
    std::vector<SelOutInstance*> outs;
    for (int chan : {2, 4, m(0), m(1), m(2)}) {
        SelOutInstance& o = make<SelOut>(TypeId::SelOut);
        o.Chan = static_cast<std::uint8_t>(chan);
        o.XmID = static_cast<std::uint8_t>(select.mID);
        outs.push_back(&o);
    }
    // An earlier pass than the Select's reads what the Select wrote in the tick before.
    selOuts.SetPriority(outs[0]->mID, 1);
    update(3, 50);
    EXPECT_EQ(outs[0]->output(), 0) << "its pass ran before the Select wrote channel 3";
    update(5, 60);
    std::vector<int> shown;
    for (SelOutInstance* o : outs) shown.push_back(o->output());
    EXPECT_EQ(shown, (std::vector<int>{50, 60, 60, 50, 60}));
}

TEST_F(SelectTest, ANewADeletedOrAClearedSelectLeavesZeros) {
    update(3, 50);
    auto& selects = type<Selct>(TypeId::Selct);
    const int index = select.mID;
    // Unloading zeroes the removed Select's cells. A new Select takes the freed mID, and after one
    // tick its channel 2 holds 50 again from the unchanged Val inputs. ClearPatch zeroes every
    // slot, including those no Select holds.
    selects.Unload(static_cast<std::int16_t>(index));
    EXPECT_EQ(tables.value(2, index), 0);

    SelectInstance& again = make<Selct>(TypeId::Selct);
    ASSERT_EQ(again.mID, index);
    connectVal(again, SelectInstance::kValue, 1);
    connectVal(again, SelectInstance::kSelect, 2);
    ticks(1);
    EXPECT_EQ(tables.value(2, index), 50);
    tables.value(2, index + 1) = 9;  // a stray value in a slot no Select holds
    lists.ClearPatch();
    EXPECT_EQ(tables.value(2, index), 0);
    EXPECT_EQ(tables.value(2, index + 1), 0);
}

TEST_F(SwitchTypesTest, ASelOutReadsSafelyWhatAFileHolds) {
    make<Selct>(TypeId::Selct);
    SelOutInstance& o = make<SelOut>(TypeId::SelOut);
    // The file's Select number 200 is read as 200 % 128 = 72, and the stored channel 30 lands on
    // the first cell, so the output is that cell's 33.
    selectTables(engine)->value(0, 200 % 128) = 33;
    o.rec().Chan[0] = 30;
    o.rec().XmID[0] = 200;
    // PatchChange applies the record's snapshot values to the instance before the tick.
    o.PatchChange();
    ticks(1);
    EXPECT_EQ(o.output(), 33) << "channel 1 of Select " << 200 % 128;
}

TEST(SwitchRecords, BlankRecordsTakeTheirSizesInAModuleFile) {
    // The two input counts differ by 8724 - 1556 = 7168 bytes over 14 inputs, which is 512 bytes
    // per input.
    EXPECT_EQ(test::recordBytes(InputsRecord<3>{}), 1556u);
    EXPECT_EQ(test::recordBytes(InputsRecord<17>{}), 8724u);
    EXPECT_EQ(test::recordBytes(SelectRecord{}), 1172u);
}

}  // namespace
}  // namespace veltmark
