#include <gtest/gtest.h>

#include "modules/steps/FillUndo.h"

namespace veltmark {
namespace {

FillValues filled(int v) {
    FillValues values;
    values.fill(static_cast<std::uint8_t>(v));
    return values;
}

// Each edit pushes the values it is about to change, then writes its own number.
void edit(FillUndo& undo, FillValues& values, int n) {
    undo.SaveUndoState(values);
    values = filled(n);
}

TEST(FillUndo, AFullRingUndoes63StepsAndOverwritesTheOldest) {
    FillUndo undo;
    FillValues values = filled(0);
    for (int n = 1; n <= 64; ++n) edit(undo, values, n);
    EXPECT_EQ(undo.UndoCount, 63);
    EXPECT_EQ(undo.UndoPosition, 0);  // walked down all 64 slots

    while (undo.UndoCount > 0) undo.UndoOneStep(values);
    EXPECT_EQ(values, filled(1));
    EXPECT_EQ(undo.RedoCount, 63);
    while (undo.RedoCount > 0) undo.RedoOneStep(values);
    EXPECT_EQ(values, filled(64));

    edit(undo, values, 65);  // the 65th push overwrites the slot of the first
    while (undo.UndoCount > 0) undo.UndoOneStep(values);
    EXPECT_EQ(values, filled(2));
}

TEST(FillUndo, UndoThenANewEditKeepsRedoWhichThenExchangesWithTheSlotBelow) {
    FillUndo undo;
    FillValues values = filled(0);
    edit(undo, values, 1);
    edit(undo, values, 2);
    undo.UndoOneStep(values);
    EXPECT_EQ(values, filled(1));
    edit(undo, values, 3);
    EXPECT_EQ(undo.RedoCount, 1);
    undo.RedoOneStep(values);  // the slot below the newest entry: zeros in a fresh ring
    EXPECT_EQ(values, filled(0));
    undo.UndoOneStep(values);
    EXPECT_EQ(values, filled(3));
}

TEST(FillUndo, ABufferSwitchIsOneUndoStep) {
    FillUndo undo;
    undo.FillSetBuffers[1] = filled(20);
    FillValues values = filled(10);
    undo.selectFillSet(values, 1);
    EXPECT_EQ(values, filled(20));
    EXPECT_EQ(undo.CurrentFillSet, 1);
    EXPECT_EQ(undo.PreviousFillSet, 0);
    EXPECT_EQ(undo.UndoCount, 1);

    values = filled(21);  // edited in buffer B, without a push
    undo.UndoOneStep(values);
    EXPECT_EQ(values, filled(10));
    EXPECT_EQ(undo.CurrentFillSet, 0);
    EXPECT_EQ(undo.FillSetBuffers[1], filled(21));  // the edits of the buffer undone are kept

    undo.RedoOneStep(values);
    EXPECT_EQ(values, filled(21));
    EXPECT_EQ(undo.CurrentFillSet, 1);
    EXPECT_EQ(undo.FillSetBuffers[0], filled(10));
}

TEST(FillUndo, MergeFillsOnlyWhereTheStoredBufferHoldsZero) {
    FillUndo undo;
    undo.FillSetBuffers[0] = filled(7);
    FillValues b{};
    b[0] = 3;
    undo.FillSetBuffers[2] = b;
    FillValues values = filled(99);
    values[1] = 0;  // edited, but the stored buffer decides
    undo.MergeFillSet(values, 0, 2);
    EXPECT_EQ(values[0], 99);
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(values[127], 7);
    EXPECT_EQ(undo.FillSetBuffers[2][0], 3);
    EXPECT_EQ(undo.FillSetBuffers[2][5], 7);
}

}  // namespace
}  // namespace veltmark
