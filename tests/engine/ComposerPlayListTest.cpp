/*
 * Checks the composer play list and its editing helpers. A list is a row of step slots, each with
 * a snapshot number and a measure count stored one less than shown (7 shows as 008). SongSteps is
 * the last step's index, and SongBegin and SongEnd mark the stretch that plays. The helpers add,
 * insert, delete and move steps, keep Begin from passing End, format one line per step, parse the
 * measures box and total the marked measures into a tick budget. listOf and stepsOf let cases be
 * written as (snapshot, stored measures) pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ComposerPlayList.h"
#include "engine/Snapshots.h"
#include "engine/Timers.h"

namespace veltmark {
namespace {

// A list of the given steps: (snapshot, stored measures) each, markers on the first and last step.
PlayList listOf(std::vector<std::pair<int, int>> steps) {
    PlayList list;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        list.SongSnapshot[k] = static_cast<std::uint8_t>(steps[k].first);
        list.SongMeasures[k] = static_cast<std::int16_t>(steps[k].second);
    }
    list.SongSteps = static_cast<std::int16_t>(steps.size() - 1);
    list.SongEnd = list.SongSteps;
    return list;
}

std::vector<std::pair<int, int>> stepsOf(const PlayList& list) {
    std::vector<std::pair<int, int>> steps;
    for (int k = 0; k <= list.SongSteps; ++k) steps.emplace_back(list.SongSnapshot[k], list.SongMeasures[k]);
    return steps;
}

// ClearPlayList leaves one step and resets Step, Begin and End to 0, and it refills even the last
// slot with the stored 7. A line holds the step number, then a marker (X when Begin and End share
// the step, otherwise B, E or -), the shown measures, and the snapshot number with its padded
// name. A snapshot without a name leaves that part blank.
TEST(ComposerPlayList, AClearedListHoldsOneStepOfEightMeasuresOnSnapshotZero) {
    Timers timers;
    timers.SnapshotNames[0] = Snapshots::FormatSnapshotName(0, "");
    timers.SnapshotNames[2] = Snapshots::FormatSnapshotName(2, "Chorus");
    PlayList list = listOf({{2, 3}, {2, 0}});
    list.SongStep = 1;
    list.ClearPlayList();

    EXPECT_EQ(list.SongSteps, 0);
    EXPECT_EQ(list.SongStep, 0);
    EXPECT_EQ(list.SongBegin, 0);
    EXPECT_EQ(list.SongEnd, 0);
    EXPECT_EQ(list.SongMeasures[999], 7);
    EXPECT_EQ(PlayListLine(list, 0, timers), "000 X 008  000 AutoSave            ");

    // AddStep appends and moves End onto the new step. MarkBegin and MarkEnd then put both markers
    // on step 1 before Begin returns to 0.
    AddStep(list, 2);
    AddStep(list, 2);
    MarkBegin(list, 1);
    MarkEnd(list, 1);
    list.SongSteps = 3;  // a fourth step, past both markers, on a snapshot that has no name
    list.SongSnapshot[3] = 5;
    list.SongMeasures[3] = 998;
    MarkBegin(list, 0);
    EXPECT_EQ(PlayListLine(list, 0, timers), "000 B 008  000 AutoSave            ");
    EXPECT_EQ(PlayListLine(list, 1, timers), "001 E 008  002 Chorus              ");
    EXPECT_EQ(PlayListLine(list, 2, timers), "002 - 008  002 Chorus              ");
    EXPECT_EQ(PlayListLine(list, 3, timers), "003 - 999                          ");
}

// InsertStep puts the snapshot at the index and pushes later steps down by one. The new step
// copies the measures of the step before it, or of the former first step at index 0. End follows
// its step from 2 to 3, while Begin keeps index 1 in every case. An index past the last step
// fails.
TEST(ComposerPlayList, InsertTakesTheLengthOfTheStepBeforeAndMovesEndWithItsStep) {
    struct Case {
        const char* what;
        int at;
        std::vector<std::pair<int, int>> steps;
        int begin, end;
    } cases[] = {
        {"at 0: the former first step's length", 0, {{9, 4}, {1, 4}, {2, 5}, {3, 6}}, 1, 3},
        {"in the middle", 1, {{1, 4}, {9, 4}, {2, 5}, {3, 6}}, 1, 3},
        {"at the last step", 2, {{1, 4}, {2, 5}, {9, 5}, {3, 6}}, 1, 3},
    };
    for (const Case& c : cases) {
        PlayList list = listOf({{1, 4}, {2, 5}, {3, 6}});
        list.SongBegin = 1;
        ASSERT_TRUE(InsertStep(list, c.at, 9)) << c.what;
        EXPECT_EQ(stepsOf(list), c.steps) << c.what;
        EXPECT_EQ(list.SongBegin, c.begin) << c.what;
        EXPECT_EQ(list.SongEnd, c.end) << c.what;
    }
    PlayList single = listOf({{1, 4}});
    ASSERT_TRUE(InsertStep(single, 0, 9));
    EXPECT_EQ(stepsOf(single), (std::vector<std::pair<int, int>>{{9, 4}, {1, 4}}));
    EXPECT_FALSE(InsertStep(single, 5, 9)) << "no such step";
}

// DeleteStep moves every later slot up by one, including the slot just past the list, so the freed
// slot takes its measures of 11. Begin, End and Step that point after the deleted step move up by
// one. The only remaining step cannot be deleted.
TEST(ComposerPlayList, DeleteMovesTheSlotsUpAndKeepsTheLastSlotForTheNextAdd) {
    PlayList list = listOf({{1, 4}, {2, 5}, {3, 6}});
    list.SongSnapshot[3] = 7;  // beyond the list
    list.SongMeasures[3] = 11;
    list.SongBegin = 2;
    list.SongStep = 2;
    ASSERT_TRUE(DeleteStep(list, 0));
    EXPECT_EQ(stepsOf(list), (std::vector<std::pair<int, int>>{{2, 5}, {3, 6}}));
    EXPECT_EQ(list.SongMeasures[2], 11) << "the former last slot takes the slot beyond the list";
    EXPECT_EQ(list.SongBegin, 1);
    EXPECT_EQ(list.SongEnd, 1);
    EXPECT_EQ(list.SongStep, 1);

    ASSERT_TRUE(DeleteStep(list, 1));  // the last step
    EXPECT_EQ(stepsOf(list), (std::vector<std::pair<int, int>>{{2, 5}}));
    ASSERT_TRUE(AddStep(list, 4));
    EXPECT_EQ(stepsOf(list), (std::vector<std::pair<int, int>>{{2, 5}, {4, 6}})) << "the slot kept its length";
    EXPECT_EQ(list.SongEnd, 1);

    ASSERT_TRUE(DeleteStep(list, 1));
    EXPECT_FALSE(DeleteStep(list, 0)) << "the only step stays";
    EXPECT_EQ(list.SongSteps, 0);
}

// 1000 slots is the limit: 999 adds to the first step reach SongSteps 999, and any further add or
// insert fails. A delete on the full list copies slot 999 into 998 and leaves 999 unchanged, since
// there is no slot 1000 to take from.
TEST(ComposerPlayList, AThousandStepsAreTheMostAndTheLastSlotKeepsItsContentOnDelete) {
    PlayList list;
    for (int k = 1; k < kPlayListSteps; ++k) ASSERT_TRUE(AddStep(list, k % 128));
    EXPECT_EQ(list.SongSteps, 999);
    EXPECT_FALSE(AddStep(list, 1));
    EXPECT_FALSE(InsertStep(list, 0, 1));
    EXPECT_EQ(list.SongSteps, 999);
    ASSERT_TRUE(DeleteStep(list, 0));
    EXPECT_EQ(list.SongSnapshot[998], 999 % 128);
    EXPECT_EQ(list.SongSnapshot[999], 999 % 128) << "no slot beyond the list to take from";
}

// MoveStepUp(2) swaps steps 2 and 1, and MoveStepDown(0) swaps 0 and 1, giving 3, 1, 2. Moves past
// either end fail, and the markers keep their indices.
TEST(ComposerPlayList, MovingAStepSwapsItWithItsNeighbourAndLeavesTheMarkers) {
    PlayList list = listOf({{1, 4}, {2, 5}, {3, 6}});
    list.SongBegin = 1;
    EXPECT_FALSE(MoveStepUp(list, 0));
    EXPECT_FALSE(MoveStepDown(list, 2));
    ASSERT_TRUE(MoveStepUp(list, 2));
    ASSERT_TRUE(MoveStepDown(list, 0));
    EXPECT_EQ(stepsOf(list), (std::vector<std::pair<int, int>>{{3, 6}, {1, 4}, {2, 5}}));
    EXPECT_EQ(list.SongBegin, 1);
    EXPECT_EQ(list.SongEnd, 2);
}

// With Begin 2 and End 3 on five steps, setting Begin past End drags End with it, and setting End
// before Begin drags Begin. An index past the last step changes neither marker.
TEST(ComposerPlayList, AMarkerSetPastTheOtherOneTakesItAlong) {
    struct Case {
        const char* what;
        bool begin;
        int at;
        int expectedBegin, expectedEnd;
    } cases[] = {
        {"Begin before End", true, 1, 1, 3},
        {"Begin after End moves End", true, 4, 4, 4},
        {"End after Begin", false, 4, 2, 4},
        {"End before Begin moves Begin", false, 1, 1, 1},
        {"no such step", true, 9, 2, 3},
    };
    for (const Case& c : cases) {
        PlayList list = listOf({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        list.SongBegin = 2;
        list.SongEnd = 3;
        c.begin ? MarkBegin(list, c.at) : MarkEnd(list, c.at);
        EXPECT_EQ(list.SongBegin, c.expectedBegin) << c.what;
        EXPECT_EQ(list.SongEnd, c.expectedEnd) << c.what;
    }
}

// MeasuresFromText accepts a plain, signed or exponent number with surrounding spaces, rounds it
// half to even and clamps it to 1..999. Trailing text, empty text and nan give no value.
// SetStepMeasures stores one less, so 1500 stores 998, and 2.5, rounded to 2, stores 1.
TEST(ComposerPlayList, TheMeasuresBoxTakesNumbersRoundedHalfToEvenWithinOneTo999) {
    struct Case {
        const char* text;
        std::optional<int> measures;
    } cases[] = {{"1500", 999}, {"0", 1}, {"2.5", 2}, {"3.5", 4}, {" 12 ", 12}, {"-4", 1},
                 {"1e2", 100},  {"x", {}}, {"", {}},   {"12abc", {}}, {"nan", {}}};
    for (const Case& c : cases) EXPECT_EQ(MeasuresFromText(c.text), c.measures) << c.text;

    PlayList list;
    SetStepMeasures(list, 0, *MeasuresFromText("1500"));
    EXPECT_EQ(list.SongMeasures[0], 998);
    SetStepMeasures(list, 0, *MeasuresFromText("2.5"));
    EXPECT_EQ(list.SongMeasures[0], 1);
}

// GetTotalMeasures sums shown measures from Begin to End inclusive and gives 0 when Begin is past
// End. 1000 steps of 999 make 999000, past 16 bits, and a negative stored value counts as one
// measure. RunBudgetOf gives 96 ticks a measure less one: 1 gives 95 and 32768 gives 3145727.
// 32768000 would need 3145727999 and saturates at the int32 maximum.
TEST(ComposerPlayList, TotalsCountFromBeginToEndInThirtyTwoBitsAndGiveTheRunItsTicks) {
    PlayList list = listOf({{0, 0}, {0, 7}, {0, 998}});
    EXPECT_EQ(GetTotalMeasures(list), 1 + 8 + 999);
    list.SongBegin = 2;
    EXPECT_EQ(GetTotalMeasures(list), 999);
    list.SongBegin = 1;
    list.SongEnd = 1;
    EXPECT_EQ(GetTotalMeasures(list), 8);
    list.SongBegin = 2;
    EXPECT_EQ(GetTotalMeasures(list), 0) << "Begin after End";

    PlayList longest;
    for (int k = 0; k < kPlayListSteps; ++k) longest.SongMeasures[k] = 998;
    longest.SongSteps = longest.SongEnd = kPlayListSteps - 1;
    EXPECT_EQ(GetTotalMeasures(longest), 999000);

    longest.SongMeasures[0] = -30;  // only a damaged file holds one: a step of one measure
    EXPECT_EQ(StepMeasures(longest, 0), 1);

    struct Case {
        std::int32_t total, budget;
    } cases[] = {{1, 95}, {1000, 95999}, {32768, 3145727}, {999000, 95903999}, {32768000, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(RunBudgetOf(c.total), c.budget) << c.total;
}

}  // namespace
}  // namespace veltmark
