/*
 * Covers the step modules, which hold 2 to 32 stage values and send the current stage's value to
 * their bus address. On each clock tick the input modulo the stage count picks the stage, and the
 * bus is written only when that stage changes. pickStage and the value setters write the bus at
 * once. Later cases cover snapshot store and recall, saving and reloading a patch, and the byte
 * layout of one record.
 */
#include <string>

#include "modules/steps/Step.h"
#include "support/ModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

struct StepTest : test::ModuleFixture {
    // A fresh instance whose stage k holds 64 + k, its input connected to the named source.
    template <class Type>
    auto& makeStep(TypeId id, std::string_view source = "Val-1") {
        Type& t = type<Type>(id);
        t.Create();
        // The newest instance sits in the last slot.
        auto& step = *t.at(t.slotCount() - 1);
        for (int k = 0; k < static_cast<int>(step.StageValues.size()); ++k)
            step.setStageValue(k, std::to_string(64 + k));
        step.connectInput(0, pos(source));
        return step;
    }

    template <class Type>
    void expectInput127Plays(TypeId id, int stage) {
        // The source named "~ 127" feeds 127, so one tick picks stage 127 mod N; for example 12
        // stages give 7.
        auto& step = makeStep<Type>(id, "~ 127");
        lists.ClockTick();
        EXPECT_EQ(step.CurStage, stage) << typeInfo(id).name;
        EXPECT_EQ(step.output(), 64 + stage) << typeInfo(id).name;
    }
};

TEST_F(StepTest, TheInputModuloTheStageCountPicksTheStage) {
    expectInput127Plays<Step<2>>(TypeId::Step2, 1);
    expectInput127Plays<Step<4>>(TypeId::Step4, 3);
    expectInput127Plays<Step<8>>(TypeId::Step8, 7);
    expectInput127Plays<Step<12>>(TypeId::Step12, 7);
    expectInput127Plays<Step<16>>(TypeId::Step16, 15);
    expectInput127Plays<Step<24>>(TypeId::Step24, 7);
    expectInput127Plays<Step<32>>(TypeId::Step32, 31);
}

TEST_F(StepTest, AHandPickedStageHoldsUntilTheInputMovesToAnotherStage) {
    auto& step = makeStep<Step<16>>(TypeId::Step16);
    // 3 mod 16 picks stage 3.
    drive(3);
    lists.ClockTick();
    ASSERT_EQ(step.CurStage, 3);

    step.pickStage(5);
    EXPECT_EQ(step.output(), 69);  // at once, without a tick
    // 19 mod 16 is again stage 3, so the input has not moved and the hand-picked stage 5 holds.
    drive(19);                     // another value, the same stage 3
    lists.ClockTick();
    EXPECT_EQ(step.CurStage, 5);

    drive(5);  // onto the stage already current: nothing is sent, so a foreign value stays
    bus(step.busAddress()) = 1;
    lists.ClockTick();
    EXPECT_EQ(step.CurStage, 5);
    EXPECT_EQ(step.output(), 1);

    drive(6);
    lists.ClockTick();
    EXPECT_EQ(step.CurStage, 6);
    EXPECT_EQ(step.output(), 70);
}

TEST_F(StepTest, AnUnchangedStageWritesNothing) {
    auto& step = makeStep<Step<8>>(TypeId::Step8);
    drive(2);
    lists.ClockTick();
    bus(step.busAddress()) = 1;
    drive(10);
    lists.ClockTick();
    EXPECT_EQ(step.output(), 1);
}

// Text is read as a number, rounded half to even (62.5 gives 62, 63.5 gives 64) and clamped to
// 0..127. Non-numeric text, a lone minus and empty text give 0.
TEST_F(StepTest, TypedTextBecomesAClampedValueAndAnythingElseZero) {
    auto& step = makeStep<Step<4>>(TypeId::Step4);
    const struct {
        const char* text;
        int value;
    } cases[] = {{"300", 127}, {"abc", 0}, {"-", 0}, {"", 0}, {"-5", 0}, {"64", 64}, {" 12 ", 12},
                 {"62.5", 62}, {"63.5", 64}, {"99999", 127}, {"1e9", 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(step.setStageValue(0, c.text), c.value) << c.text;
        EXPECT_EQ(step.StageValues[0], c.value) << c.text;
        EXPECT_EQ(step.output(), c.value) << c.text;  // stage 0 is current
    }
}

TEST_F(StepTest, EditsReachTheBusOnlyThroughTheCurrentStage) {
    auto& step = makeStep<Step<4>>(TypeId::Step4);
    step.setStageValue(3, "90");
    // An index past the stage count changes nothing.
    step.setStageValue(9, "90");  // no such stage
    EXPECT_EQ(step.output(), 64);
    // 200 is clamped to 127 and written to current stage 0 only, so stage 3 keeps 90.
    step.setCurrentStageValue(200);
    EXPECT_EQ(step.output(), 127);
    EXPECT_EQ(step.StageValues[3], 90);
    step.pickStage(3);
    EXPECT_EQ(step.output(), 90);
}

// Snapshot 0 keeps the first values and source, and snapshot 1 gets the edits. A recall sets
// values and input from the current snapshot but keeps CurStage, so stage 2 sends its recalled
// value, 66 and then 5.
TEST_F(StepTest, RecallingASnapshotChangesValuesAndConnectionButNotTheStage) {
    auto& step = makeStep<Step<8>>(TypeId::Step8);
    Step<8>& t = type<Step<8>>(TypeId::Step8);
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    step.connectInput(0, pos("~ 127"));
    step.setStageValue(2, "5");
    lists.PatchStoreAll();
    // name takes (input, snapshot) and value takes (stage, snapshot).
    EXPECT_EQ(t.Recs[0].In.name(0, 1), "~ 127");
    EXPECT_EQ(t.Recs[0].value(2, 1), 5);
    EXPECT_EQ(t.Recs[0].value(2, 0), 66);

    step.pickStage(2);
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(step.CurStage, 2);
    EXPECT_EQ(step.output(), 66);
    EXPECT_EQ(lists.SortedNames[step.In[0].pos], "Val-1");
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(step.output(), 5);
}

// The stored 200 is clamped to 127 when the recall puts it on the bus.
TEST_F(StepTest, AStoredValueAbove127FromADamagedFileReachesTheBusAs127) {
    auto& step = makeStep<Step<8>>(TypeId::Step8);
    Step<8>& t = type<Step<8>>(TypeId::Step8);
    engine.timers.SnapshotCount = 1;
    lists.PatchStoreAll();
    t.Recs[0].value(step.CurStage, 0) = 200;
    lists.PatchChangeAll();
    EXPECT_EQ(step.output(), 127);
}

// Three instances are made and slot 1 is unloaded, yet CountForSave is 3. After reload, slot 1
// stays empty, and slot 2 keeps its position, stage 0's 12 and stage 15's 64 + 15 = 79. The names
// follow the slots that were saved.
TEST_F(StepTest, ASavedPatchReloadsOnlyTheLiveInstancesWithTheirValues) {
    Step<16>& t = type<Step<16>>(TypeId::Step16);
    engine.timers.SnapshotCount = 1;
    for (int i = 0; i < 3; ++i) makeStep<Step<16>>(TypeId::Step16).setStageValue(0, std::to_string(10 + i));
    t.at(2)->Top = 900;
    lists.PatchStoreAll();
    t.Unload(1);
    ASSERT_EQ(t.CountForSave(), 3);
    const std::vector<std::uint8_t> section = test::sectionBytes(t, 3);

    lists.ClearPatch();
    engine.timers.SnapshotCount = 1;  // as the file's header gives it
    test::loadSection(t, section, 3);
    lists.PatchChangeAll();
    EXPECT_EQ(t.at(1), nullptr);
    ASSERT_NE(t.at(2), nullptr);
    EXPECT_EQ(t.at(2)->Top, 900);
    EXPECT_EQ(t.at(2)->output(), 12);
    EXPECT_EQ(t.at(2)->StageValues[15], 79);
    EXPECT_EQ(lists.SortedNames[t.at(2)->In[0].pos], " Off (0)");  // the driver was not saved
    EXPECT_GE(lists.findSorted("Step16-3"), 0);
    EXPECT_LT(lists.findSorted("Step16-2"), 0);

    // Create reuses the empty slot 1, and the name follows that slot's number.
    t.Create();
    EXPECT_EQ(t.Recs[1].Name, "Step16-2");
}

TEST_F(StepTest, ARecordLaysOutHeadNameSourcesPositionsThenValuesSnapshotBySnapshot) {
    // Each stage adds 128 bytes, one per snapshot: 788 = 532 fixed bytes + 2 × 128, and 32 stages
    // give 532 + 4096 = 4628.
    EXPECT_EQ(test::recordBytes(StepRecord<2>{}), 788u);
    EXPECT_EQ(test::recordBytes(StepRecord<4>{}), 1044u);
    EXPECT_EQ(test::recordBytes(StepRecord<8>{}), 1556u);
    EXPECT_EQ(test::recordBytes(StepRecord<12>{}), 2068u);
    EXPECT_EQ(test::recordBytes(StepRecord<16>{}), 2580u);
    EXPECT_EQ(test::recordBytes(StepRecord<24>{}), 3604u);
    EXPECT_EQ(test::recordBytes(StepRecord<32>{}), 4628u);

    StepRecord<2> r;
    r.InUse = -1;
    r.Name = "A";
    r.In.name(0, 0) = "B";
    r.In.pos(0, 1) = 0x0102;
    r.value(1, 1) = 0x33;
    test::ByteWriter w;
    r.visit(w);
    // The two one-character names add 2 bytes to the empty record's 788.
    ASSERT_EQ(w.out.size(), 788u + 2);
    EXPECT_EQ(w.out[0], 0xFF);                        // InUse -1, little-endian
    EXPECT_EQ(w.out[18], 1);                          // the name's length, after the 18 bytes of numbers
    EXPECT_EQ(w.out[20], 'A');
    EXPECT_EQ(w.out[23], 'B');                        // snapshot 0's source
    EXPECT_EQ(w.out[24 + 254 + 2], 0x02);             // then 127 empty names; snapshot 1's position
    EXPECT_EQ(w.out[24 + 254 + 3], 0x01);
    // Values start after 128 two-byte positions at 24 + 254 + 256 and hold 2 bytes per snapshot,
    // so snapshot 1's stage 1 is 3 bytes in.
    EXPECT_EQ(w.out[24 + 254 + 256 + 2 + 1], 0x33);   // stage 1 of snapshot 1
}

}  // namespace
}  // namespace veltmark
