#include <string>

#include "modules/runs/Run.h"
#include "modules/runs/LiveSlotsReload.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

template <int N>
constexpr TypeId runId() {
    for (const SizedType& s : kRunSizes)
        if (s.size == N) return s.id;
    return TypeId{};
}

struct RunTest : test::ModuleFixture {
    UpdateSeq& seq = engine.state<UpdateSeq>();

    // A new instance whose stage k holds 64 + k (k for the 128 stages), its input on `source`.
    template <int N>
    RunInstance<N>& makeRun(std::string_view source = "Val-1") {
        veltmark::Run<N>& t = type<veltmark::Run<N>>(runId<N>());
        t.Create();
        RunInstance<N>& run = *t.at(t.slotCount() - 1);
        for (int k = 0; k < N; ++k) run.StageValues[k] = static_cast<std::uint8_t>(N == 128 ? k : 64 + k);
        run.connectInput(0, pos(source));
        return run;
    }
    void tickAt(std::uint8_t input) {
        drive(input);
        lists.ClockTick();
    }
};

TEST_F(RunTest, Input127PicksTheStageItsValueModuloTheStageCountGives) {
    const std::pair<TypeId, int> expected[] = {
        {TypeId::Run8, 7},   {TypeId::Run12, 7},  {TypeId::Run16, 15}, {TypeId::Run24, 7},
        {TypeId::Run32, 31}, {TypeId::Run48, 31}, {TypeId::Run64, 63}, {TypeId::Run128, 127},
    };
    forEachSize<kRunSizes>([&]<int N>(TypeId id) {
        RunInstance<N>& run = makeRun<N>();
        tickAt(127);
        const int stage = std::find_if(std::begin(expected), std::end(expected), [&](auto& e) { return e.first == id; })->second;
        EXPECT_EQ(run.CurStage, stage) << typeInfo(id).name;
        EXPECT_EQ(run.output(), N == 128 ? stage : 64 + stage) << typeInfo(id).name;
    });
}

// Only a change of stage writes: a new instance stays silent on stage 0, and another input value on the
// stage already playing leaves whatever is on the bus.
TEST_F(RunTest, TheBusIsWrittenOnlyWhenTheStageChanges) {
    RunInstance<8>& run = makeRun<8>();
    bus(run.busAddress()) = 99;
    tickAt(0);
    EXPECT_EQ(run.output(), 99);

    tickAt(20);
    EXPECT_EQ(run.CurStage, 4);
    EXPECT_EQ(run.output(), 68);
    bus(run.busAddress()) = 1;
    tickAt(28);
    EXPECT_EQ(run.output(), 1);
    tickAt(29);
    EXPECT_EQ(run.output(), 69);
}

TEST_F(RunTest, ADisabledRunKeepsItsStageButARecallAndAFillEditStillPlay) {
    veltmark::Run<16>& t = type<veltmark::Run<16>>(TypeId::Run16);
    RunInstance<16>& run = makeRun<16>();
    engine.timers.SnapshotCount = 1;
    tickAt(3);
    lists.PatchStoreAll();
    t.SetEnabled(0, false);
    tickAt(5);
    EXPECT_EQ(run.CurStage, 3);
    EXPECT_EQ(run.output(), 67);

    t.Recs[0].value(3, 0) = 10;
    lists.PatchChangeAll();
    EXPECT_EQ(run.output(), 10);

    run.openFill();
    seq.FillBuffer[3] = 20;
    seq.ReturnFillValues();
    EXPECT_EQ(run.output(), 20);
    EXPECT_EQ(run.CurStage, 3);
}

// The fill editor gets the N values and nothing past them; an edit of the playing stage plays at once, an
// edit of another stage when that stage comes; closing without OK hands the opening values back.
TEST_F(RunTest, FillEditsPlayAtOnceMarkThePatchChangedAndCancelPutsValuesAndBusBack) {
    RunInstance<12>& run = makeRun<12>();
    tickAt(2);
    seq.FillBuffer[12] = 99;
    engine.utilities.SetModified(false);
    run.openFill();
    EXPECT_EQ(seq.FillLastIndex, 11);
    EXPECT_EQ(seq.FillBuffer[11], 75);
    EXPECT_EQ(seq.FillBuffer[12], 99);
    const FillValues opened = seq.FillBuffer;

    seq.ReturnFillValues();  // the editor hands the values back once as it opens: nothing changed
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
    seq.FillBuffer[2] = 5;
    seq.FillBuffer[7] = 9;
    seq.ReturnFillValues();
    EXPECT_EQ(run.output(), 5);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    tickAt(7);
    EXPECT_EQ(run.output(), 9);

    seq.FillBuffer = opened;
    seq.ReturnFillValues();
    EXPECT_EQ(run.output(), 71);
    EXPECT_EQ(run.StageValues[2], 66);
    EXPECT_EQ(seq.FillBuffer[12], 99);
}

// Each snapshot keeps its own values; a value above 127, which only a damaged file holds, plays as 127 and
// stays in the record.
TEST_F(RunTest, EachSnapshotRecallsItsOwnValuesAndAStoredValueAbove127PlaysAs127) {
    veltmark::Run<8>& t = type<veltmark::Run<8>>(TypeId::Run8);
    RunInstance<8>& run = makeRun<8>();
    engine.timers.SnapshotCount = 2;
    tickAt(1);
    lists.PatchStoreAll();
    t.Recs[0].value(1, 1) = 200;
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(run.output(), 127);
    EXPECT_EQ(run.StageValues[0], 0);
    lists.PatchStoreAll();
    EXPECT_EQ(t.Recs[0].value(1, 1), 200);
    run.openFill();  // the fill editor edits what plays
    EXPECT_EQ(seq.FillBuffer[1], 127);

    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(run.output(), 65);
}

TEST_F(RunTest, ASavedPatchWithSlots0And2LiveReloadsOnlyThoseAndSavesTheSameBytes) {
    engine.timers.SnapshotCount = 1;
    auto tag = [](auto& type, int i) {
        for (auto& v : type.at(i)->StageValues) v = static_cast<std::uint8_t>(10 + i);
    };
    test::expectSlots0And2Reload<veltmark::Run<8>>(engine, TypeId::Run8, tag);
    test::expectSlots0And2Reload<veltmark::Run<128>>(engine, TypeId::Run128, tag);
}

}  // namespace
}  // namespace veltmark
