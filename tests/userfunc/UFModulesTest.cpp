// The user-function panels with inputs in a played patch: each evaluates its slot on its inputs and puts
// out what the slot asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SystemSources.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "platform/RecordCodec.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UFV.h"

namespace veltmark::userfunc {
namespace {

struct UFModulesTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    UserFunctions& uf = engine.state<UserFunctions>();
    UFV& ufvs = dynamic_cast<UFV&>(*install());
    UCV& ucvs = dynamic_cast<UCV&>(*engine.type(TypeId::UCalc3));

    ModuleTypeProcs* install() {
        installModuleTypes(engine);
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
        return engine.type(TypeId::UCalc4);
    }

    void slot(int n, const std::string& text) {
        const int handle = uf.parser.ucParse("fnEval(" + text + ")");
        ASSERT_NE(handle, 0) << text << ": " << uf.parser.GetParserErrorText();
        uf.SlotExpr[static_cast<std::size_t>(n)] = handle;
    }
    std::int16_t constant(int value) const {
        return static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value)));
    }
    template <class Inst>
    void feed(Inst& inst, std::initializer_list<int> values) {
        int k = Inst::kFirstValue;
        for (int v : values) inst.connectInput(k++, constant(v));
    }
    void tick() { lists.ClockTick(); }
};

TEST_F(UFModulesTest, ANewUFVAddsItsInputsInTheDefaultSlot) {
    ufvs.Create();
    UFVInstance& ufv = *ufvs.at(0);
    EXPECT_EQ(ufvs.Recs[0].Name, "UFV-01");
    EXPECT_EQ(ufvs.Recs[0].NumIns, 3) << "a new UFV shows three inputs";
    feed(ufv, {10, 20, 30});
    tick();
    EXPECT_EQ(ufv.output(), 60);
    feed(ufv, {100, 100, 0});
    tick();
    EXPECT_EQ(ufv.output(), 127);
}

// The count of inputs shown follows nLED and belongs to the record; LED and label requests are dropped.
TEST_F(UFModulesTest, AUFVShowsTheInputsItsSlotAsksForAndDropsWhatItCannotShow) {
    ufvs.Create();
    UFVInstance& ufv = *ufvs.at(0);
    const struct {
        const char* text;
        int shown;
    } cases[] = {{"nLED(2)", 2}, {"nLED(9)", 4}, {"nLED(0)", 0}, {"LED(5), TxtLabel(\"x\")", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        slot(0, c.text);
        tick();
        EXPECT_EQ(ufvs.Recs[0].NumIns, c.shown);
        EXPECT_EQ(ufv.shownValueInputs(), c.shown);
        EXPECT_EQ(uf.Results[static_cast<int>(UFType::UFV) * kUFInstances].Flags, 0) << "nothing stays pending";
    }
}

// GOTO moves the evaluation to another slot from the next update; the chosen slot stays, and the reset
// pulse brings the panel back to it.
TEST_F(UFModulesTest, GotoRunsAnotherSlotUntilTheResetPulse) {
    ufvs.Create();
    UFVInstance& ufv = *ufvs.at(0);
    slot(0, "out(10), GOTO(5)");
    slot(5, "out(50)");
    tick();
    EXPECT_EQ(ufv.output(), 10);
    tick();
    EXPECT_EQ(ufv.output(), 50);
    EXPECT_EQ(ufv.CurrentSlot, 5);
    EXPECT_EQ(ufv.StoredSlot, 0);
    engine.timers.ResetPending = true;
    tick();
    EXPECT_EQ(ufv.output(), 10) << "back on the chosen slot";
}

// A UCV evaluates once on each rise of its clock, on every update while the clock is 126, and on every
// update of the reset pulse when AutoStart is on.
TEST_F(UFModulesTest, AUCVEvaluatesOnTheRisesOfItsClock) {
    ucvs.Create();
    UCVInstance& ucv = *ucvs.at(0);
    EXPECT_EQ(ucvs.Recs[0].Name, "UCV-01");
    EXPECT_EQ(ucvs.Recs[0].NumIns, 2);
    slot(0, "out(prev + 1)");
    const auto run = [&](std::initializer_list<int> clocks) {
        std::vector<int> outputs;
        for (int clock : clocks) {
            ucv.connectInput(0, constant(clock));
            tick();
            outputs.push_back(ucv.output());
        }
        return outputs;
    };
    EXPECT_EQ(run({0, 1, 1, 1, 0, 5}), (std::vector<int>{0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(run({126, 126, 126}), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(run({127, 127}), (std::vector<int>{5, 5})) << "a clock held high waits for a 0";

    uf.AutoStart = true;
    engine.timers.ResetPending = true;
    EXPECT_EQ(run({0, 0}), (std::vector<int>{6, 7})) << "the reset pulse runs it with AutoStart";
    uf.AutoStart = false;
    EXPECT_EQ(run({0}), (std::vector<int>{7}));
}

// A first OUT of 0 writes nothing: the output keeps what its address held.
TEST_F(UFModulesTest, AnOutputIsWrittenOnlyWhenItChanges) {
    ucvs.Create();
    UCVInstance& ucv = *ucvs.at(0);
    lists.ValueBus[ucv.busAddress()] = 33;
    slot(0, "out(0)");
    ucv.connectInput(0, constant(126));
    tick();
    EXPECT_EQ(ucv.output(), 33);
}

// A snapshot holds the connections and the chosen slot; the count of inputs shown is the record's.
TEST_F(UFModulesTest, ASnapshotRecallsConnectionsAndSlot) {
    engine.timers.SnapshotCount = 2;
    ufvs.Create();
    UFVInstance& ufv = *ufvs.at(0);
    slot(7, "out(in1)");
    feed(ufv, {10, 20});
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    feed(ufv, {20, 5});
    ufv.chooseSlot(7);
    lists.PatchStoreAll();

    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    tick();
    EXPECT_EQ(ufv.output(), 30) << "slot 0 adds the inputs of snapshot 0";
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    tick();
    EXPECT_EQ(ufv.output(), 20) << "slot 7 passes In1 of snapshot 1";
    EXPECT_EQ(ufvs.Recs[0].SnapSlot[1], 7);
}

// Blank records take the sizes files of these types have always had.
TEST_F(UFModulesTest, BlankRecordsHaveTheirFileSizes) {
    const auto size = [](auto record) {
        std::vector<std::uint8_t> bytes;
        RecordWriter out(bytes);
        record.visit(out);
        return bytes.size();
    };
    EXPECT_EQ(size(UFV::Record{}), 2327u);
    EXPECT_EQ(size(UCV::Record{}), 2839u);
}

}  // namespace
}  // namespace veltmark::userfunc
