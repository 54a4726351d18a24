/*
 * Tests the table module types over the engine's shared table store. Table reads one step of a
 * table, TWrite writes one on a clock, and TFit puts out the table value nearest its input.
 * Further tests cover the fill editor, the table editor's rename notices, and a Clock-stepped
 * Counter driving a Table into a Key Out. The helpers wire inputs to Val-1, Val-2 and so on in
 * input order, set the values and run one tick. Some tests first put a foreign value on an
 * instance's bus address to tell whether an update wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/TableEditor.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/tables/TableCatalog.h"
#include "support/LoopbackPorts.h"

namespace veltmark {
namespace {

// Val-1 .. Val-4 drive the inputs of a wired instance, in input order.
struct TableTypesTest : test::ClockFixture {
    TableSet& store = engine.tables.Tables;

    template <class Type>
    auto& wired(TypeId id) {
        auto& m = make<Type>(id);
        // Input k is wired to Val-(k+1), so once()'s value list follows input order.
        for (std::size_t k = 0; k < m.inputLinks().size(); ++k) connectVal(m, static_cast<int>(k), static_cast<int>(k) + 1);
        return m;
    }
    // Sets Val-1, Val-2, ... and runs one tick; the output after it.
    int once(const ModuleInstance& m, std::vector<int> values) {
        for (std::size_t k = 0; k < values.size(); ++k) set(static_cast<int>(k) + 1, static_cast<std::uint8_t>(values[k]));
        ticks(1);
        return m.output();
    }
    // Puts a value on an instance's own address, as anything else might; an output on change leaves it.
    void mark(const ModuleInstance& m, std::uint8_t value) { lists.ValueBus[m.busAddress()] = value; }
    // The name as a panel shows it, without the padding.
    static std::string shown(const std::string& name) {
        // The two-character std::string is needed because a plain literal would stop at the NUL.
        // Both trailing spaces and NULs are trimmed.
        const std::size_t last = name.find_last_not_of(std::string(" \0", 2));
        return last == std::string::npos ? std::string() : name.substr(0, last + 1);
    }
};

TEST_F(TableTypesTest, TableReadsTheAddressedStepAndKeepsEveryAddressInsideTheStore) {
    auto& table = wired<Tablx>(TypeId::Tablx);
    // Index 394 is 3 * 128 + 10, so it is step 10 of table 3; tables sit one after another, 128
    // steps each.
    store.Values[394] = 77;
    store.value(127, 127) = 99;
    store.value(3, 11) = 200;  // a SysEx table's byte
    EXPECT_EQ(once(table, {10, 3}), 77);
    EXPECT_EQ(once(table, {127, 127}), 99);
    // 138 and 131 become 10 and 3 once their top bit is dropped.
    EXPECT_EQ(once(table, {10 + 128, 3 + 128}), 77) << "numbers above 127 lose their top bit";
    EXPECT_EQ(table.TableNumber, 3);
    // The store still holds 200 afterwards, so only the bus value is limited to 127.
    EXPECT_EQ(once(table, {11, 3}), 127) << "a byte above 127 reaches the bus as 127";
    EXPECT_EQ(store.value(3, 11), 200);

    auto& idle = make<Tablx>(TypeId::Tablx);  // unconnected: table 0, step 0, which holds 0
    mark(idle, 55);
    ticks(2);
    // An unconnected Table reads table 0, step 0, which holds 0. A first result of 0 is not
    // written, so the bus keeps the 55.
    EXPECT_EQ(idle.output(), 55) << "a first value of 0 writes nothing";
    EXPECT_EQ(idle.Out, 0);
}

TEST_F(TableTypesTest, ATableChangeAloneShowsTheNewTableAndWritesOnlyADifferentValue) {
    auto& table = wired<Tablx>(TypeId::Tablx);
    store.Names[2] = TableName("Two");
    store.Names[5] = TableName("Five");
    store.value(2, 0) = 10;
    store.value(5, 0) = 10;
    store.value(6, 0) = 20;
    EXPECT_EQ(once(table, {0, 2}), 10);
    EXPECT_EQ(table.LastTable, 2);
    EXPECT_EQ(shown(table.TableName), "Two");
    mark(table, 99);
    // Tables 2 and 5 both hold 10 at step 0. Switching to table 5 updates LastTable and the name
    // but writes nothing, so the 99 stays; table 6's 20 differs and is written.
    EXPECT_EQ(once(table, {0, 5}), 99);
    EXPECT_EQ(table.LastTable, 5);
    EXPECT_EQ(shown(table.TableName), "Five");
    EXPECT_EQ(once(table, {0, 6}), 20);
}

TEST_F(TableTypesTest, ATWriteWriteReachesATableReadingThatStepAtItsNextUpdate) {
    // The Table is made before the writers, so it runs earlier in each pass and sees a write only
    // on the next tick.
    auto& table = make<Tablx>(TypeId::Tablx);
    connectConstant(table, TablxInstance::kStep, 3);
    connectConstant(table, TablxInstance::kTable, 2);
    // Each writer on a clock of its own: Val-1 writes 64 into step 3, Val-2 writes 30 into step 4.
    auto writer = [&](int clock, int step, int value) -> TWriteInstance& {
        auto& w = make<TWrite>(TypeId::TWrite);
        connectVal(w, TWriteInstance::kClock, clock);
        connectConstant(w, TWriteInstance::kStep, step);
        connectConstant(w, TWriteInstance::kTable, 2);
        connectConstant(w, TWriteInstance::kValue, value);
        return w;
    };
    auto& same = writer(1, 3, 64);
    auto& other = writer(2, 4, 30);
    // Both clocks start at 0, which arms the writer for the rise that follows.
    EXPECT_EQ(once(same, {0, 0}), 0);
    EXPECT_EQ(once(same, {1, 0}), 64) << "written and put out in the same update";
    EXPECT_EQ(store.value(2, 3), 64);
    EXPECT_EQ(table.output(), 0) << "the Table came first in the pass";
    ticks(1);
    EXPECT_EQ(table.output(), 64);
    EXPECT_EQ(once(other, {1, 1}), 30);
    ticks(1);
    EXPECT_EQ(table.output(), 64) << "another step is not the one read";
}

TEST_F(TableTypesTest, TWriteWritesOnARisingClockAndOnEveryTurboUpdate) {
    auto& w = wired<TWrite>(TypeId::TWrite);  // clock, step, table, value
    auto at = [&] { return static_cast<int>(store.value(2, 3)); };
    // The first two values are the clock (1) and step (3); the write waits until the clock has
    // been seen at 0.
    EXPECT_EQ(once(w, {1, 3, 2, 50}), 0) << "made with the clock high: waits for a 0";
    EXPECT_EQ(at(), 0);
    EXPECT_EQ(once(w, {0, 3, 2, 64}), 0);
    EXPECT_EQ(once(w, {1, 3, 2, 64}), 64);
    EXPECT_EQ(at(), 64);
    EXPECT_EQ(once(w, {1, 3, 2, 70}), 64) << "held high: no second write";
    EXPECT_EQ(w.Value, 70);
    EXPECT_EQ(at(), 64);
    // The output 0 is what table 2 holds at step 4, shown without any write.
    EXPECT_EQ(once(w, {1, 4, 2, 70}), 0) << "a new step while high writes nothing and shows what it holds";
    EXPECT_EQ(store.value(2, 4), 0);
    EXPECT_EQ(w.Step, 4);

    // A clock of 126 writes on every update, whatever the clock was before.
    EXPECT_EQ(once(w, {126, 3, 2, 71}), 71);
    EXPECT_EQ(once(w, {126, 3, 2, 72}), 72) << "Turbo writes on every update";
    EXPECT_EQ(once(w, {5, 3, 2, 73}), 72) << "from 126 to another non-zero value writes nothing";
    EXPECT_EQ(at(), 72);

    EXPECT_EQ(once(w, {0, 3, 2, 73}), 72);
    auto& twrites = type<TWrite>(TypeId::TWrite);
    twrites.SetEnabled(w.mID, false);
    EXPECT_EQ(once(w, {1, 3, 2, 74}), 72);
    EXPECT_EQ(at(), 72) << "a disabled instance writes nothing";
    twrites.SetEnabled(w.mID, true);
    // The clock was 0 before the instance was disabled, so the rise to 1 after enabling writes 74.
    EXPECT_EQ(once(w, {1, 3, 2, 74}), 74) << "armed before it was disabled";

    EXPECT_EQ(once(w, {0, 3 + 128, 2 + 128, 75}), 74);
    EXPECT_EQ(once(w, {1, 3 + 128, 2 + 128, 75}), 75) << "numbers above 127 lose their top bit";
    EXPECT_EQ(at(), 75);
}

TEST_F(TableTypesTest, TFitPutsOutTheNearestTableValueTheLowestStepWinningATie) {
    auto& fit = wired<TFit>(TypeId::TFit);  // value, table
    // Table 7 holds 60 everywhere except step 0 (40) and step 1 (80).
    std::fill_n(&store.value(7, 0), kTableSteps, std::uint8_t{60});
    store.value(7, 0) = 40;
    store.value(7, 1) = 80;
    mark(fit, 33);
    EXPECT_EQ(once(fit, {0, 7}), 33) << "an input of 0 after a load is not fitted";
    const struct {
        int in, out;
    } cases[] = {{61, 60}, {50, 40}, {70, 80}, {100, 80}, {0, 40}, {60, 60}, {127, 80}};
    for (const auto& c : cases) EXPECT_EQ(once(fit, {c.in, 7}), c.out) << c.in;

    EXPECT_EQ(once(fit, {61, 7}), 60);
    store.value(8, 9) = 100;
    // Table 8 is all zeros except step 9. A new table with an unchanged input leaves the output at
    // 60.
    EXPECT_EQ(once(fit, {61, 8}), 60) << "a new table alone fits nothing";
    EXPECT_EQ(fit.LastTable, 8);
    store.value(8, 9) = 62;
    EXPECT_EQ(once(fit, {61, 8}), 60) << "new table contents alone fit nothing";
    // Against 0 and 62, an input of 59 fits 62, which is 3 away.
    EXPECT_EQ(once(fit, {59, 8}), 62);
    EXPECT_EQ(once(fit, {60, 8}), 62);
    mark(fit, 1);
    // The bus is marked 1 and the fitted 62 is written over it, although 62 was already the
    // result.
    EXPECT_EQ(once(fit, {61, 8}), 62) << "a fit writes even an unchanged result";
}

// The fill editor works on the table it was opened on, wherever the table input goes meanwhile.
TEST_F(TableTypesTest, FillEditsAndTheirCancelGoToTheTableTheEditorWasOpenedOn) {
    auto& table = wired<Tablx>(TypeId::Tablx);
    for (int s = 0; s < kTableSteps; ++s) {
        store.value(5, s) = static_cast<std::uint8_t>(s);
        store.value(6, s) = 9;
    }
    store.value(5, 7) = 200;
    once(table, {0, 5});
    UpdateSeq& seq = engine.state<UpdateSeq>();
    table.openFill();
    // Opening fill copies the current table 5 into the buffer, with 127 as the last index.
    EXPECT_EQ(seq.FillLastIndex, 127);
    EXPECT_EQ(seq.FillBuffer[20], 20);
    const FillValues opened = seq.FillBuffer;

    once(table, {0, 6});
    seq.FillBuffer[20] = 64;
    // The input has moved to table 6, but the returned values go to table 5 only.
    seq.ReturnFillValues();
    EXPECT_EQ(store.value(5, 20), 64);
    EXPECT_EQ(store.value(6, 20), 9);

    seq.FillBuffer = opened;  // what Cancel hands back
    seq.ReturnFillValues();
    EXPECT_EQ(store.value(5, 20), 20);
    // Restoring the copy taken at open time puts back step 20, and the stored 200 comes back
    // unclamped.
    EXPECT_EQ(store.value(5, 7), 200) << "a byte above 127 survives the round trip";
    seq.closeFill(TypeId::Tablx);
}

TEST_F(TableTypesTest, TheTableEditorsNoticeRenewsTheNamesOfTheTablesItNamesWithinTwoTicks) {
    auto& table = wired<Tablx>(TypeId::Tablx);
    auto& fit = make<TFit>(TypeId::TFit);
    connectConstant(fit, TFitInstance::kTable, 5);
    auto& write = make<TWrite>(TypeId::TWrite);
    connectConstant(write, TWriteInstance::kTable, 6);
    set(2, 4);
    ticks(1);
    for (int t : {4, 5, 6}) store.Names[t] = TableName("New " + std::to_string(t));
    ticks(2);
    EXPECT_EQ(shown(table.TableName), "") << "no notice, no new name";

    // A notice for the edited page renews only the instances naming table 5, so the Table on table
    // 4 keeps its old name.
    engine.state<TableEditState>().TableEditPage = 5;
    engine.utilities.TablesChangePending = true;
    ticks(2);
    EXPECT_EQ(shown(fit.TableName), "New 5");
    EXPECT_EQ(shown(table.TableName), "") << "a notice for table 5 only";

    engine.utilities.TablesChangePending = true;
    // With the all-tables flag, the names are renewed only on the second tick after the notice.
    engine.utilities.AllTablesChangePending = true;  // as "Load Default" raises it
    ticks(1);
    EXPECT_EQ(shown(table.TableName), "");
    ticks(1);
    EXPECT_EQ(shown(table.TableName), "New 4");
    EXPECT_EQ(shown(write.TableName), "New 6");
}

// A Clock steps a Counter through the eight steps of table 3, and a Key Out clocked by the Clock plays them.
TEST_F(TableTypesTest, ATableSteppedByACounterPlaysItsMelody) {
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine, 1);
    const int melody[8] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int s = 0; s < 8; ++s) store.value(3, s) = static_cast<std::uint8_t>(melody[s]);
    auto& clock = make<Clock>(TypeId::Clock);
    // The Clock beats every 6 ticks at 50 % on. The Counter counts 0..7, so 60 ticks give ten
    // beats, enough for the nine notes checked.
    connectConstant(clock, ClockInstance::kDuration, 6);
    connectConstant(clock, ClockInstance::kPercentOn, 50);
    auto& counter = make<Counter>(TypeId::Counter);
    connect(counter, CounterInstance::kClock, "Clock-1");
    connectConstant(counter, CounterInstance::kLimit, 7);
    auto& table = make<Tablx>(TypeId::Tablx);
    connect(table, TablxInstance::kStep, "Countr-1");
    connectConstant(table, TablxInstance::kTable, 3);
    auto& key = make<MIDIKey>(TypeId::MIDIKey);
    connect(key, KeyNotes::kClock, "Clock-1");
    connect(key, KeyNotes::kNote, "Table-1");
    connectConstant(key, KeyNotes::kVelocity, 100);
    ports.clearSent(test::outName(0));

    ticks(10 * 6);
    std::vector<int> notes;
    // Only 3-byte note-ons on the first channel (status 0x90) with non-zero velocity are kept,
    // since a velocity of 0 acts as a note-off.
    for (const MidiMessage& m : ports.sentMessages(test::outName(0)))
        if (m.bytes.size() == 3 && m.bytes[0] == 0x90 && m.bytes[2] != 0) notes.push_back(m.bytes[1]);
    ASSERT_GE(notes.size(), 9u);
    notes.resize(9);
    // The counter steps on the rise that plays. The Clock's first beat comes at its first tick, before the
    // Key Out has seen its clock at 0, so the counter moves to step 1 in silence and the tune starts on step 2.
    EXPECT_EQ(notes, (std::vector<int>{64, 65, 67, 69, 71, 72, 60, 62, 64}));
}

}  // namespace
}  // namespace veltmark
