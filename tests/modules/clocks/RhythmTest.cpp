/*
 * Tests the Rhythm module. Each of seven rows has its own pattern and length, and row 0 adds 1 and
 * row 1 adds 2 to the output on the steps where they are on. Further tests cover hold values and
 * the clock's reset, the Gates input, editing by click and double click, copy, paste and undo of
 * rows, snapshots that leave the position alone, and the byte layout of a record. The fixture
 * drives Duration from Val-1 and Gates from Val-2.
 */
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Rhythm.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 drives Duration, Val-2 Gates.
struct RhythmTest : test::ClockFixture {
    RhythmInstance& rhythm = make<Rhythm>(TypeId::Rhythm);

    RhythmTest() {
        connectVal(rhythm, RhythmInstance::kDuration, 1);
        connectVal(rhythm, RhythmInstance::kGates, 2);
    }
    // Rows 0 and 1, of lengths 3 and 4, each with only its first step on.
    void threeAgainstFour(RhythmInstance& r) {
        // Bit 0 of a pattern is the first step; EnableMask 3 enables rows 0 and 1, and rows 2 to 6
        // stay off.
        r.Rows.Pattern = {1, 1, 0, 0, 0, 0, 0};
        r.Rows.Length = {3, 4, 32, 32, 32, 32, 32};
        r.EnableMask = 3;
    }
};

TEST_F(RhythmTest, ANewRhythmGatesTheFirstOfEightStepsOfAnEighthNoteEach) {
    // With eighth-note steps, eight steps fill 96 ticks: the output is 0 for 84 ticks and 1 for
    // the last 12.
    EXPECT_EQ(run(rhythm, 96), runs({{84, 0}, {12, 1}}));
}

TEST_F(RhythmTest, RowsOfTheirOwnLengthsMeetAgainAfterTheirLeastCommonMultiple) {
    threeAgainstFour(rhythm);
    set(1, kTurboDuration);
    // Row 0 is on at positions divisible by 3 and row 1 at those divisible by 4. Both are on at 0,
    // which gives 3, and the table repeats every 12, the least common multiple.
    const int byPosition[12] = {3, 0, 0, 1, 2, 0, 1, 0, 2, 1, 0, 0};
    for (int i = 0; i < 24; ++i) {
        ticks(1);
        // The output is checked against the Position read after the tick, so each tick moves on
        // before it plays.
        EXPECT_EQ(rhythm.output(), byPosition[rhythm.Position % 12]) << rhythm.Position;
    }
    // At the turbo duration, each tick adds one to Position.
    EXPECT_EQ(rhythm.Position, 24);
}

TEST_F(RhythmTest, ThePositionKeepsCountingPastWhatAFloatCouldHold) {
    threeAgainstFour(rhythm);
    set(1, kTurboDuration);
    rhythm.Position = std::int64_t{1} << 24;
    // 16777216 is 16777212 + 4, and 16777212 = 12 × 1398101. The four ticks play positions 2^24+1
    // to 2^24+4, which are table indices 5 to 8, giving 0, 1, 0, 2. A float could not tell these
    // positions apart.
    EXPECT_EQ(run(rhythm, 4), (std::vector<int>{0, 1, 0, 2}));  // 2^24 is 4 past a common start
}

TEST_F(RhythmTest, HoldValuesAndTheClocksResetPutEveryRowBackToItsStart) {
    threeAgainstFour(rhythm);
    set(1, kTurboDuration);
    ticks(5);
    // 110, 125 and 127 all act as Hold: the output is 0, Mode is Hold and Position is kept at 0.
    for (std::uint8_t hold : {110, 125, 127}) {
        set(1, hold);
        EXPECT_EQ(run(rhythm, 2), runs({{2, 0}})) << int(hold);
        EXPECT_EQ(rhythm.Mode, DurationMode::Hold);
        EXPECT_EQ(rhythm.Position, 0);
    }
    set(1, 24);  // fires again at tick 24; until then step 0 plays
    const std::vector<int> out = run(rhythm, 2);
    // At step 0 both rows are on, so a code duration plays 3 until its divider fires.
    EXPECT_EQ(out, runs({{2, 3}}));
    EXPECT_EQ(rhythm.Mode, DurationMode::Code);

    set(1, kTurboDuration);
    ticks(2);
    requestReset();
    EXPECT_EQ(run(rhythm, 2), (std::vector<int>{0, 0}));  // then position 1
    EXPECT_EQ(rhythm.Position, 1);
}

// Gates 2 sets EnableMask to 2 on the first tick. The toggle of row 0 then makes it 3 and stays,
// because an unchanged Gates value does not overwrite it. Setting Gates to 0 changes it again and
// clears every row.
TEST_F(RhythmTest, TheGatesInputActsOnlyWhenItChanges) {
    set(2, 2);
    set(1, kTurboDuration);
    rhythm.Rows.Pattern = {1, 1, 0, 0, 0, 0, 0};
    rhythm.Rows.Length = {2, 2, 32, 32, 32, 32, 32};
    ticks(1);
    EXPECT_EQ(rhythm.EnableMask, 2);
    rhythm.toggleRowEnabled(0);
    EXPECT_EQ(run(rhythm, 2), (std::vector<int>{3, 0}));
    set(2, 0);
    EXPECT_EQ(run(rhythm, 2), runs({{2, 0}}));
}

TEST_F(RhythmTest, AClickTogglesAStepAndADoubleClickEndsTheRowThere) {
    rhythm.toggleStep(2, 31);
    EXPECT_TRUE(rhythm.stepOn(2, 31));
    rhythm.toggleStep(2, 5);  // the first click of a double click
    rhythm.doubleClickStep(2, 5);
    EXPECT_FALSE(rhythm.stepOn(2, 5));
    // The toggle and the double click together leave step 5 off, and the row's length becomes the
    // column plus one.
    EXPECT_EQ(rhythm.Rows.Length[2], 6);
    rhythm.toggleStep(2, 0);
    rhythm.doubleClickStep(2, 0);
    EXPECT_EQ(rhythm.Rows.Length[2], 6) << "column 0 ends no row";
    rhythm.toggleStep(7, 0);
    rhythm.doubleClickStep(0, 32);
    EXPECT_EQ(rhythm.Rows.Length[0], 8);
}

TEST_F(RhythmTest, PasteThenUndoTwiceBringsThePastedRowsBack) {
    RhythmInstance& other = make<Rhythm>(TypeId::Rhythm);
    other.pasteRows();  // nothing copied yet: empty rows of 32 steps
    EXPECT_EQ(other.Rows.Pattern, (std::array<std::int32_t, 7>{}));
    EXPECT_EQ(other.Rows.Length, (std::array<std::uint8_t, 7>{32, 32, 32, 32, 32, 32, 32}));

    threeAgainstFour(rhythm);
    // The source's mask of 5 differs from the target's own mask of 1.
    rhythm.EnableMask = 5;
    rhythm.copyRows();
    other.pasteRows();
    EXPECT_EQ(other.Rows.Pattern, rhythm.Rows.Pattern);
    EXPECT_EQ(other.Rows.Length, rhythm.Rows.Length);
    EXPECT_EQ(other.EnableMask, 1) << "only patterns and lengths move";
    // Undo swaps the rows with those saved before the last paste. The first undo brings back the
    // empty rows, and the second brings back the pasted rows.
    other.undoRows();
    EXPECT_EQ(other.Rows.Pattern, (std::array<std::int32_t, 7>{}));
    other.undoRows();
    EXPECT_EQ(other.Rows.Length, rhythm.Rows.Length);
}

TEST_F(RhythmTest, ASnapshotHoldsRowsEnabledRowsAndTheHideBoxButNotThePosition) {
    // PatchStoreAll runs only while snapshot 0 is current, so snapshot 1 keeps a blank record.
    timers.SnapshotCount = 2;
    threeAgainstFour(rhythm);
    rhythm.setHidePositions(true);
    lists.PatchStoreAll();
    const RhythmRecord& r = type<Rhythm>(TypeId::Rhythm).Recs[rhythm.mID];
    EXPECT_EQ(r.RowLength[1], 4);
    EXPECT_EQ(r.HidePositions[0], 1);

    timers.CurrentSnapshot = 1;  // never stored: its lengths of 0 play as 32
    rhythm.Position = 40;
    lists.PatchChangeAll();
    EXPECT_EQ(rhythm.Rows.Length[0], 32);
    EXPECT_EQ(rhythm.EnableMask, 0);
    EXPECT_FALSE(rhythm.HidePositions);
    // Position is not in the record, so a recall leaves 40 in place.
    EXPECT_EQ(rhythm.Position, 40);
    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(rhythm.Rows.Length[1], 4);
    EXPECT_EQ(rhythm.EnableMask, 3);
}

TEST_F(RhythmTest, ARecordLaysOutConnectionsThenPatternsLengthsEnablesAndHideBoxes) {
    RhythmRecord r;
    r.pattern(1, 0) = 0x04030201;
    r.length(0, 1) = 9;
    r.RowEnable[0] = 0x55;
    r.HidePositions[127] = 1;
    test::ByteWriter w;
    r.visit(w);
    ASSERT_EQ(w.out.size(), 5780u);
    // The connections take 20 + 2·256 + 2·256 = 1044 bytes. Patterns are 4-byte values, low byte
    // first, seven rows per snapshot, so pattern(1, 0) starts at +4.
    const std::size_t patterns = 20 + 2 * 256 + 2 * 256;
    EXPECT_EQ(w.out[patterns + 4], 0x01);
    EXPECT_EQ(w.out[patterns + 7], 0x04);
    // 4 · 7 · 128 = 3584 pattern bytes come before the one-byte lengths, so length(0, 1) sits at
    // +7. RowEnable follows the 896 length bytes, then the 128 HidePositions bytes, for 5780 in
    // all.
    const std::size_t lengths = patterns + 4 * 7 * 128;
    EXPECT_EQ(w.out[lengths + 7], 9);
    EXPECT_EQ(w.out[lengths + 7 * 128], 0x55);
    EXPECT_EQ(w.out.back(), 1);
}

}  // namespace
}  // namespace veltmark
