/*
 * Checks the gate pattern modules. Each record holds 128 patterns as 32-bit words, one bit per
 * stage. The stage input is taken modulo the stage count and the pattern input keeps its low seven
 * bits. The output is 127 while the current step's bit is set and 0 otherwise, and the bus is
 * written only when that changes. The copy buttons copy, paste and fetch whole patterns. Snapshots
 * change only the connections, and a record saves back byte for byte.
 */
#include "modules/patterns/Gatex.h"
#include "support/ModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

// Val-1 drives the stage inputs, Val-2 the pattern inputs.
struct GatexTest : test::ModuleFixture {
    GatexTest() { driver.Create(); }

    void drivePattern(std::uint8_t value) { driver.at(1)->level = value; }

    template <class Type>
    auto& makePattern(TypeId id) {
        Type& t = type<Type>(id);
        t.Create();
        auto& gatex = *t.at(t.slotCount() - 1);
        gatex.connectInput(0, pos("Val-1"));
        gatex.connectInput(1, pos("Val-2"));
        return gatex;
    }
};

TEST_F(GatexTest, TheStageIsMaskedToTheStageCountAndThePatternReachesAll128) {
    auto& p08 = makePattern<Gatex<8>>(TypeId::Gatex08);
    auto& p16 = makePattern<Gatex<16>>(TypeId::Gatex16);
    // 200 keeps its low seven bits, giving pattern 72. Stage 9 masked to 8 stages gives 1, and to
    // 16 stages stays 9.
    drivePattern(200);
    drive(9);
    lists.ClockTick();
    EXPECT_EQ(p08.CurPattern, 72);
    EXPECT_EQ(p08.CurStage, 1);
    EXPECT_EQ(p16.CurStage, 9);

    p08.setStep(1, true);
    p16.setStep(1, true);
    lists.ClockTick();
    EXPECT_EQ(p08.output(), 127);
    EXPECT_EQ(p16.output(), 0);
    // Step 1 is bit 1 of pattern 72's word, 0b10.
    EXPECT_EQ(type<Gatex<16>>(TypeId::Gatex16).Recs[0].Patterns[72], 0b10);
}

TEST_F(GatexTest, TheGateIs127WhileTheCurrentStepIsOnAnd0WhileItIsOff) {
    auto& gatex = makePattern<Gatex<16>>(TypeId::Gatex16);
    gatex.setStep(0, true);
    gatex.setStep(2, true);
    gatex.setStep(5, true);
    gatex.setStep(5, false);
    const struct {
        std::uint8_t stage;
        int gate;
    } cases[] = {{0, 127}, {1, 0}, {2, 127}, {5, 0}, {18, 127}, {16, 127}};
    for (const auto& c : cases) {
        drive(c.stage);
        lists.ClockTick();
        EXPECT_EQ(gatex.output(), c.gate) << int(c.stage);
    }
}

TEST_F(GatexTest, APatternChangeWithAnEqualStepWritesNothing) {
    auto& gatex = makePattern<Gatex<8>>(TypeId::Gatex08);
    for (std::uint8_t p : {0, 1}) {
        drivePattern(p);
        lists.ClockTick();
        gatex.setStep(0, true);
    }
    drivePattern(0);
    lists.ClockTick();
    // Patterns 0 and 1 both have step 0 on, so the switch to 1 keeps the gate at 127 and leaves
    // the bus at 1. Pattern 2's step 0 is off, so 0 is written.
    bus(gatex.busAddress()) = 1;  // a write would show as 127
    drivePattern(1);
    lists.ClockTick();
    EXPECT_EQ(gatex.CurPattern, 1);
    EXPECT_EQ(gatex.output(), 1);
    drivePattern(2);
    lists.ClockTick();
    EXPECT_EQ(gatex.output(), 0);
}

TEST_F(GatexTest, ADisabledInstanceFollowsNoInputButItsStepsStillSetTheGate) {
    Gatex<16>& t = type<Gatex<16>>(TypeId::Gatex16);
    auto& gatex = makePattern<Gatex<16>>(TypeId::Gatex16);
    t.SetEnabled(0, false);
    gatex.setStep(0, true);
    // Setting a step updates the output at once, even while disabled.
    EXPECT_EQ(gatex.output(), 127);
    gatex.setStep(1, true);
    drive(1);
    drivePattern(4);
    lists.ClockTick();
    EXPECT_EQ(gatex.CurStage, 0);
    EXPECT_EQ(gatex.CurPattern, 0);
    EXPECT_EQ(gatex.output(), 127);
}

TEST_F(GatexTest, CopyAndPasteCarryWholeWordsOfAll128PatternsBetweenMembers) {
    auto& p32 = makePattern<Gatex<32>>(TypeId::Gatex32);
    auto& p08 = makePattern<Gatex<8>>(TypeId::Gatex08);
    auto& from = type<Gatex<32>>(TypeId::Gatex32).Recs[0].Patterns;
    from[0] = 1;
    // This word sets bits 8 and 31, beyond a Gatex08's stages. The paste still carries it whole.
    from[3] = static_cast<std::int32_t>(0x80000100u);
    from[127] = 0x7F;
    p32.pressCopyButton(0);
    // The clipboard holds a copy made at the press, so this edit stays out of it.
    from[3] = 0;  // a later edit does not reach the clipboard
    p08.pressCopyButton(1);
    const auto& to = type<Gatex<8>>(TypeId::Gatex08).Recs[0].Patterns;
    EXPECT_EQ(to[3], static_cast<std::int32_t>(0x80000100u));
    EXPECT_EQ(to[127], 0x7F);
    // Pasted pattern 0 has bit 0 set, so stage 0 gates.
    EXPECT_EQ(p08.output(), 127);  // pasting shows the pasted pattern at once
}

TEST_F(GatexTest, FetchTakesThePreviousPatternAndPattern0TakesPattern127) {
    auto& gatex = makePattern<Gatex<16>>(TypeId::Gatex16);
    auto& patterns = type<Gatex<16>>(TypeId::Gatex16).Recs[0].Patterns;
    patterns[127] = 0b1;
    patterns[9] = 0b110;
    // Button 2 copies the previous pattern into the current one. At pattern 0 it wraps to 127, and
    // at pattern 10 it takes 9.
    gatex.pressCopyButton(2);
    EXPECT_EQ(patterns[0], 0b1);
    EXPECT_EQ(gatex.output(), 127);
    drivePattern(10);
    lists.ClockTick();
    gatex.pressCopyButton(2);
    EXPECT_EQ(patterns[10], 0b110);
}

TEST_F(GatexTest, ACopyButtonPressWithAltOrTwoModifiersDoesNothing) {
    auto& gatex = makePattern<Gatex<8>>(TypeId::Gatex08);
    auto& patterns = type<Gatex<8>>(TypeId::Gatex08).Recs[0].Patterns;
    patterns[127] = 5;
    engine.state<UpdateSeq>().PatternClipboard[0] = 9;
    // Shift values 3 to 7 neither fetch into pattern 0 nor write the clipboard in either
    // direction.
    for (int shift : {3, 4, 5, 6, 7}) gatex.pressCopyButton(shift);
    EXPECT_EQ(patterns[0], 0);
    EXPECT_EQ(engine.state<UpdateSeq>().PatternClipboard[0], 9);
    EXPECT_EQ(engine.state<UpdateSeq>().PatternClipboard[127], 0);
}

TEST_F(GatexTest, RecallingASnapshotChangesTheConnectionsButNotThePatterns) {
    auto& gatex = makePattern<Gatex<8>>(TypeId::Gatex08);
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    gatex.connectInput(0, pos("~ 127"));
    lists.PatchStoreAll();
    // Step 7 is set in pattern 0, the pattern Val-2 selects, giving the 0x80 checked below.
    gatex.setStep(7, true);

    lists.PatchChangeAll();
    // In snapshot 1 the stage input is the constant 127, which masks to 7 on 8 stages.
    EXPECT_EQ(gatex.CurStage, 7);
    EXPECT_EQ(gatex.output(), 127);
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(gatex.CurStage, 0);
    EXPECT_EQ(gatex.output(), 0);
    EXPECT_EQ(type<Gatex<8>>(TypeId::Gatex08).Recs[0].Patterns[0], 0x80);
    EXPECT_EQ(type<Gatex<8>>(TypeId::Gatex08).Recs[0].In.name(1, 0), "Val-2");
}

TEST_F(GatexTest, AnInstanceInAReusedSlotStartsFromAKnownOutput) {
    Gatex<16>& t = type<Gatex<16>>(TypeId::Gatex16);
    makePattern<Gatex<16>>(TypeId::Gatex16);
    t.Unload(0);
    // The new instance in slot 0 writes its 0 at the first tick rather than keeping the bus value
    // left there.
    bus(typeInfo(TypeId::Gatex16).busAddress(0)) = 127;  // left there by another writer
    auto& gatex = makePattern<Gatex<16>>(TypeId::Gatex16);
    ASSERT_EQ(gatex.mID, 0);
    lists.ClockTick();
    EXPECT_EQ(gatex.output(), 0);
    gatex.setStep(0, true);
    EXPECT_EQ(gatex.output(), 127);
}

TEST_F(GatexTest, ARecordLaysOutPatternsBeforeSourcesAndKeepsWhatTheProgramDoesNotUse) {
    // 1684 bytes per record. The writer emits one byte more than that.
    EXPECT_EQ(test::recordBytes(GatexRecord{}), 1684u);
    GatexRecord layout;
    layout.Patterns[1] = 0x01020304;
    layout.In.name(1, 0) = "B";
    layout.In.pos(1, 0) = 0x0506;
    layout.Reserved[0] = 0x77;
    test::ByteWriter w;
    layout.visit(w);
    ASSERT_EQ(w.out.size(), 1684u + 1);
    // Offset 532 is 20 + 128 × 4, the end of the patterns. Byte 24 is pattern 1's low byte, so
    // words are stored low byte first.
    EXPECT_EQ(w.out[20 + 4], 0x04);                   // patterns follow the empty name
    EXPECT_EQ(w.out[532 + 2 + 2], 'B');               // input 1 of snapshot 0 after input 0
    EXPECT_EQ(w.out[532 + 513 + 2], 0x06);            // the positions after the 256 names
    EXPECT_EQ(w.out[532 + 513 + 512], 0x77);          // the reserved bytes last

    // A loaded record, with bits above the member's stages and reserved bytes set, is saved back unchanged.
    Gatex<8>& t = type<Gatex<8>>(TypeId::Gatex08);
    // Two records are built and saved, then loaded back after ClearPatch. They must save to
    // identical bytes, including bits above 8 stages, the 128 reserved bytes and a name in
    // snapshot 5.
    t.Recs.assign(2, {});
    GatexRecord& r = t.Recs[0];
    r.InUse = -1;
    r.On = -1;
    r.ModNum = 159;
    r.Priority = 2;
    r.Page = 0;
    r.Top = 450;
    r.Left = 30;
    r.Name = "Pattern08-1";
    r.Patterns[0] = static_cast<std::int32_t>(0xFFFFFF81u);
    r.Patterns[64] = 0x12345678;
    r.In.name(0, 0) = " Off (0)";
    r.In.name(1, 0) = " Off (0)";
    r.In.name(0, 5) = "gone";
    for (int k = 0; k < 128; ++k) r.Reserved[k] = static_cast<std::uint8_t>(255 - k);
    const std::vector<std::uint8_t> file = test::sectionBytes(t, 2);

    lists.ClearPatch();
    engine.timers.SnapshotCount = 1;
    test::loadSection(t, file, 2);
    lists.PatchChangeAll();
    lists.ClockTick();
    // Pattern 0's bit 0 is set by 0xFFFFFF81, so the reloaded instance gates at 127.
    EXPECT_EQ(t.at(0)->output(), 127);
    ASSERT_EQ(t.CountForSave(), 2);
    EXPECT_EQ(test::sectionBytes(t, 2), file);
}

}  // namespace
}  // namespace veltmark
