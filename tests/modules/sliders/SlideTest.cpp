#include <string>
#include <vector>

#include "modules/runs/LiveSlotsReload.h"
#include "modules/sliders/SlidersCatalog.h"
#include "platform/RecordCodec.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

struct SlideTest : test::ModuleFixture {
    UpdateSeq& seq = engine.state<UpdateSeq>();

    SlideTest() { engine.timers.SnapshotCount = 1; }

    template <int N>
    Slide<N>& slides(TypeId id) {
        return type<Slide<N>>(id);
    }
    // A new instance whose stage k holds `values`[k] (k for the stages past them), its input on Val-1.
    template <int N>
    SlideInstance<N>& make(TypeId id, std::vector<int> values = {}) {
        Slide<N>& t = slides<N>(id);
        t.Create();
        SlideInstance<N>& s = *t.at(t.slotCount() - 1);
        for (int k = 0; k < N; ++k) s.StageValues[k] = static_cast<std::uint8_t>(k < int(values.size()) ? values[k] : k);
        s.connectInput(0, pos("Val-1"));
        return s;
    }
    void tickAt(std::uint8_t input) {
        drive(input);
        lists.ClockTick();
    }
    template <class R>
    static std::size_t fileBytes(R& record) {
        std::vector<std::uint8_t> bytes;
        RecordWriter out(bytes);
        record.visit(out);
        return bytes.size();
    }
};

TEST_F(SlideTest, ANewSlideIsNamedAfterItsSlotWithLimit36InEverySnapshotAndTheRecordSizesOfTheFile) {
    Slide<8>& t = slides<8>(TypeId::Slide8);
    t.Create();
    EXPECT_EQ(t.Recs[0].Name, "Slide8-1");
    EXPECT_EQ(t.at(0)->busAddress(), 6656);
    for (int s = 0; s < kSnapshots; ++s) ASSERT_EQ(t.Recs[0].ScaleLimit[s], 36) << s;
    EXPECT_EQ(t.at(0)->ScaleLimit, 36);

    Slide<4>& four = slides<4>(TypeId::Slide4);
    SlideRecord<4> blank;
    EXPECT_EQ(fileBytes(blank), 1172u);
    four.Create();
    EXPECT_EQ(four.Recs[0].In.Name[0], " Off (0)");
    EXPECT_EQ(four.Recs[0].In.Name[1], "");
    EXPECT_EQ(fileBytes(four.Recs[0]), 1188u);
}

TEST_F(SlideTest, TheInputPicksTheStageModuloTheStageCount) {
    struct Case {
        TypeId id;
        std::uint8_t input;
        int stage;
    };
    const Case cases[] = {{TypeId::Slide12, 13, 1}, {TypeId::Slide16, 13, 13}, {TypeId::Slide8, 13, 5},
                          {TypeId::Slide48, 127, 31}, {TypeId::Slide128, 127, 127}};
    forEachSize<kSlideMembers>([&]<int N>(TypeId id) {
        for (const Case& c : cases) {
            if (c.id != id) continue;
            SlideInstance<N>& s = make<N>(id);
            s.ScaleLimit = 127;
            tickAt(c.input);
            EXPECT_EQ(s.CurStage, c.stage) << typeInfo(id).name;
            EXPECT_EQ(s.output(), c.stage) << typeInfo(id).name;
            tickAt(0);
        }
    });
}

// The limit caps what plays, never what is kept: lowering it below a value and raising it again brings
// the value back.
TEST_F(SlideTest, AValueAboveTheLimitPlaysAsTheLimitAndIsStoredAsItIs) {
    Slide<8>& t = slides<8>(TypeId::Slide8);
    SlideInstance<8>& s = make<8>(TypeId::Slide8, {0, 100});
    s.setLimit(64);
    tickAt(1);
    EXPECT_EQ(s.output(), 64);
    lists.PatchStoreAll();
    EXPECT_EQ(t.Recs[0].value(1, 0), 100);
    EXPECT_EQ(t.Recs[0].ScaleLimit[0], 64);
    s.setLimit(127);
    EXPECT_EQ(s.output(), 100);
    s.setLimit(0);  // Ctrl on the knob
    EXPECT_EQ(s.ScaleLimit, 1);
    EXPECT_EQ(s.output(), 1);
    s.setLimit(300);
    EXPECT_EQ(s.ScaleLimit, 127);
}

// A limit of 0 (old or foreign files) recalls as 1 and stays 0 in the record until the next store; one
// above 127, which only a damaged file holds, plays as 127, so the bus never carries more.
TEST_F(SlideTest, AStoredLimitOutside1To127RecallsWithinItAndTheRecordKeepsIt) {
    Slide<4>& t = slides<4>(TypeId::Slide4);
    SlideInstance<4>& s = make<4>(TypeId::Slide4, {50, 120, 0, 0});
    lists.PatchStoreAll();
    t.Recs[0].value(1, 0) = 200;
    t.Recs[0].ScaleLimit[0] = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(s.ScaleLimit, 1);
    EXPECT_EQ(s.output(), 1);
    EXPECT_EQ(t.Recs[0].ScaleLimit[0], 0);

    t.Recs[0].ScaleLimit[0] = 250;
    lists.PatchChangeAll();
    EXPECT_EQ(s.ScaleLimit, 127);
    tickAt(1);
    EXPECT_EQ(s.output(), 127);
}

// The editor gets the limit as its scale and gives it back held to 1..127; values come back as they are.
TEST_F(SlideTest, TheFillEditorCarriesTheLimitBothWaysAndItsEditsMarkThePatchChanged) {
    SlideInstance<8>& s = make<8>(TypeId::Slide8);
    s.setLimit(50);
    tickAt(2);
    engine.utilities.SetModified(false);
    s.UndoReady = true;
    s.openFill();
    EXPECT_EQ(seq.FillScale, 50);
    EXPECT_EQ(seq.FillLastIndex, 7);
    seq.ReturnFillValues();  // as the editor opens: nothing changed
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
    EXPECT_FALSE(s.UndoReady);

    const std::pair<int, int> scales[] = {{0, 1}, {200, 127}, {90, 90}};
    for (auto [given, taken] : scales) {
        seq.FillScale = static_cast<std::int16_t>(given);
        seq.ReturnFillValues();
        EXPECT_EQ(s.ScaleLimit, taken) << given;
    }
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    seq.FillBuffer[2] = 120;
    seq.ReturnFillValues();
    EXPECT_EQ(s.StageValues[2], 120);
    EXPECT_EQ(s.output(), 90);
}

TEST_F(SlideTest, NormalizeScalesTheLargestValueToTheLimitInSinglePrecision) {
    struct Case {
        int limit;
        std::vector<int> values;
        std::vector<int> normalized;
    };
    const Case cases[] = {
        {127, {100, 50, 0, 1}, {127, 63, 0, 1}},  // the factor lies just below 1.27
        {127, {2, 1, 0, 0}, {127, 64, 0, 0}},     // 63.5 rounds to even
        {36, {127, 0, 64, 10}, {36, 0, 18, 3}},
        {64, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SlideInstance<4>& s = make<4>(TypeId::Slide4, c.values);
        s.setLimit(c.limit);
        s.Normalize();
        EXPECT_EQ(std::vector<int>(s.StageValues.begin(), s.StageValues.end()), c.normalized) << c.limit;
        s.Undo();
        EXPECT_EQ(std::vector<int>(s.StageValues.begin(), s.StageValues.end()), c.values) << c.limit;
        lists.ClearPatch();
    }
}

// Undo copies back once; all zeros change nothing and leave Undo as it was, which then brings the zeros
// back; a stroke or a step of the up-down takes Undo away.
TEST_F(SlideTest, UndoBringsBackTheValuesBeforeTheLastNormalizeOnceAndAnEditTakesItAway) {
    SlideInstance<4>& s = make<4>(TypeId::Slide4, {10, 20, 0, 0});
    s.setLimit(40);
    s.Normalize();
    ASSERT_TRUE(s.UndoReady);
    s.StageValues = {};
    s.Normalize();
    EXPECT_TRUE(s.UndoReady);
    s.StageValues = {5, 5, 5, 5};
    s.Undo();
    EXPECT_EQ(s.StageValues, (std::array<std::uint8_t, 4>{}));
    EXPECT_FALSE(s.UndoReady);
    s.Undo();  // once only
    EXPECT_EQ(s.StageValues, (std::array<std::uint8_t, 4>{}));

    s.StageValues = {10, 20, 0, 0};
    s.Normalize();
    s.beginStroke(3, 5);
    s.endStroke();
    EXPECT_FALSE(s.UndoReady);
    s.Normalize();
    s.setCurrentStageValue(7);
    EXPECT_FALSE(s.UndoReady);
    s.StageValues = {10, 20, 0, 0};
    s.Normalize();
    s.setLimit(20);  // a new limit keeps Undo, which keeps the new limit
    s.Undo();
    EXPECT_EQ(s.StageValues[1], 20);
    EXPECT_EQ(s.ScaleLimit, 20);
}

// While the user draws the module does not step; at the release a running module goes on from the stage
// it had, and a disabled one stays off on the last drawn stage.
TEST_F(SlideTest, AStrokeHoldsTheModuleAndTheReleaseRestoresWhatItWas) {
    Slide<16>& t = slides<16>(TypeId::Slide16);
    SlideInstance<16>& s = make<16>(TypeId::Slide16);
    tickAt(4);
    engine.utilities.SetModified(false);
    ASSERT_TRUE(s.beginStroke(9, 130));
    EXPECT_EQ(t.Recs[0].On, -1) << "a save during the stroke stores the module on";
    EXPECT_EQ(s.StageValues[9], 36);  // held to the limit
    EXPECT_EQ(s.output(), 36);
    EXPECT_FALSE(s.beginStroke(2, 1));  // a second button
    EXPECT_EQ(s.StageValues[2], 2);
    tickAt(6);
    EXPECT_EQ(s.CurStage, 9);

    s.strokeTo(true, 14, 20);  // the left button stays on the pressed bar
    EXPECT_EQ(s.StageValues[9], 20);
    EXPECT_EQ(s.StageValues[14], 14);
    s.strokeTo(false, 99, -4);  // painting past the end and below the bars
    EXPECT_EQ(s.StageValues[15], 0);
    EXPECT_EQ(s.CurStage, 15);
    s.strokeTo(false, -3, 99);
    EXPECT_EQ(s.StageValues[0], 36);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    s.endStroke();
    EXPECT_EQ(t.Recs[0].On, -1);
    EXPECT_EQ(s.CurStage, 4);
    EXPECT_EQ(s.output(), 4);
    tickAt(6);
    EXPECT_EQ(s.CurStage, 6);

    t.SetEnabled(0, false);
    s.beginStroke(11, 30);
    s.strokeTo(false, 12, 31);
    s.endStroke();
    EXPECT_EQ(t.Recs[0].On, 0);
    EXPECT_EQ(s.CurStage, 12);
    EXPECT_EQ(s.output(), 31);
}

// Every member, with slots 0 and 2 in use and its reserved words set, saves, reloads and saves the same
// bytes; the values, limits and reserved words come back.
TEST_F(SlideTest, EveryMemberWithItsReservedWordsSetSavesReloadsAndSavesTheSameBytes) {
    forEachSize<kSlideMembers>([&]<int N>(TypeId id) {
        auto tag = [](auto& type, int i) {
            SlideInstance<N>& s = *type.at(i);
            for (auto& v : s.StageValues) v = static_cast<std::uint8_t>(10 + i);
            s.ScaleLimit = static_cast<std::int16_t>(90 + i);
            type.Recs[i].Own = static_cast<std::int16_t>(-7 - i);
            type.Recs[i].Spare = 0x1234;
        };
        test::expectSlots0And2Reload<Slide<N>>(engine, id, tag);
        const Slide<N>& t = slides<N>(id);
        EXPECT_EQ(t.Recs[2].ScaleLimit[0], 92) << typeInfo(id).name;
        EXPECT_EQ(t.Recs[2].Own, -9) << typeInfo(id).name;
        EXPECT_EQ(t.Recs[2].Spare, 0x1234) << typeInfo(id).name;
    });
}

}  // namespace
}  // namespace veltmark
