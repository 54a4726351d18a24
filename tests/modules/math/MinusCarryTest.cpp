/*
 * Tests Minus, whose output is a difference floored at zero and which keeps the amount it fell
 * below zero as a borrow in the engine's shared MinusCarry state, together with Carry, which
 * outputs the borrow of one chosen Minus slot. The fixture reads the Borrow table directly by
 * slot. The cases cover the values after each tick, the one-tick lag between priority passes, a
 * Carry's list of Minus slots across deletes and File New, a stored choice outside the list, and
 * snapshot recall of the choice.
 */
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/math/Carry.h"
#include "modules/math/MathFixture.h"
#include "modules/math/Minus.h"

namespace veltmark {
namespace {

using test::Seen;

struct MinusCarryTest : test::MathFixture {
    Minus& minuses = type<Minus>(TypeId::Minus);
    Carry& carries = type<Carry>(TypeId::Carry);

    // Borrow is indexed by Minus slot, so it can still be read after the Minus in that slot is
    // deleted.
    std::uint8_t borrow(int index) { return engine.state<MinusCarry>().Borrow[index]; }
    void choose(CarryInstance& carry, int entry) { carry.choose(entry); }
};

// The borrow is b - a when b exceeds a and 0 otherwise, and the lamp follows it. 30 - 100 gives
// output 0 and borrow 70. 0 - 127 leaves output 0, already on the bus, unwritten. An Off operand
// reads as 0.
TEST_F(MinusCarryTest, MinusGoesOutAsZeroBelowZeroAndKeepsTheBorrow) {
    MinusInstance& minus = make<Minus>(TypeId::Minus);
    const struct {
        int a;
        int b;
        Seen seen;
        int borrow;
    } cases[] = {
        {100, 30, {70, false, true}, 0},
        {30, 100, {0, true, true}, 70},
        {0, 127, {0, true, false}, 127},
        {64, 64, {0, false, false}, 0},
        {5, 6, {0, true, false}, 1},
        {5, 5, {0, false, false}, 0},
        {test::kOff, 9, {0, true, false}, 9},
        {9, test::kOff, {9, false, true}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(step(minus, {c.a, c.b}), c.seen) << c.a << " - " << c.b;
        EXPECT_EQ(borrow(minus.mID), c.borrow) << c.a << " - " << c.b;
    }
}

TEST_F(MinusCarryTest, ACarryFollowsItsMinusInTheSamePassAndLagsOneTickFromAnEarlierPass) {
    // A first Minus takes slot 0, so the tested Minus sits in slot 1, the entry both Carries
    // choose.
    make<Minus>(TypeId::Minus);
    MinusInstance& minus = make<Minus>(TypeId::Minus);
    CarryInstance& same = make<Carry>(TypeId::Carry);
    CarryInstance& early = make<Carry>(TypeId::Carry);
    choose(same, 1);
    choose(early, 1);
    // The Minus and the Carry named same share pass 3, and the Carry named early is put in an
    // earlier pass.
    minuses.SetPriority(minus.mID, 3);
    carries.SetPriority(same.mID, 3);
    carries.SetPriority(early.mID, 1);  // pass 1 runs first in a tick

    connectConstant(minus, MinusInstance::kMinuend, 30);
    connectConstant(minus, MinusInstance::kSubtrahend, 100);
    lists.ClockTick();
    // 30 - 100 leaves a borrow of 70. same reads it in this tick, while early ran before the Minus
    // and keeps 0 until the next tick.
    EXPECT_EQ(same.output(), 70);
    EXPECT_TRUE(same.Lamp);
    EXPECT_EQ(early.output(), 0);
    EXPECT_FALSE(early.Lamp);
    lists.ClockTick();
    EXPECT_EQ(early.output(), 70);
    EXPECT_TRUE(early.Lamp);

    // A subtrahend of 0 drops the borrow to 0. same follows at once, and early shows the old 70
    // for one more tick.
    connectConstant(minus, MinusInstance::kSubtrahend, 0);
    lists.ClockTick();
    EXPECT_EQ(same.output(), 0);
    EXPECT_FALSE(same.Lamp);
    EXPECT_EQ(early.output(), 70);
}

TEST_F(MinusCarryTest, TheListHasOneEntryPerMinusSlotAndKeepsADeletedOnesBorrow) {
    CarryInstance& carry = make<Carry>(TypeId::Carry);
    EXPECT_EQ(carry.choices(), 1) << "no Minus yet";
    EXPECT_EQ(carry.shownChoice(), 0);
    for (int i = 0; i < 3; ++i) make<Minus>(TypeId::Minus);
    EXPECT_EQ(carry.choices(), 3);
    // Entry 2 is the third Minus slot. With only its subtrahend connected, to 40, its borrow and
    // so the Carry's output are 40.
    choose(carry, 2);
    MinusInstance& third = *minuses.at(2);
    connectConstant(third, MinusInstance::kSubtrahend, 40);
    lists.ClockTick();
    EXPECT_EQ(carry.output(), 40);

    minuses.Unload(2);
    EXPECT_EQ(carry.choices(), 3) << "a deleted Minus keeps its slot";
    lists.ClockTick();
    EXPECT_EQ(carry.output(), 40) << "and its last borrow";

    // The lowest free slot is the deleted one, so the new Minus fills slot 2 and the Carry's entry
    // now reads it.
    make<Minus>(TypeId::Minus);
    EXPECT_EQ(created.last, 2);
    lists.ClockTick();
    EXPECT_EQ(carry.output(), 0) << "a new Minus in the slot starts without a borrow";
}

TEST_F(MinusCarryTest, EveryBorrowIsGoneAfterFileNew) {
    MinusInstance& minus = make<Minus>(TypeId::Minus);
    connectConstant(minus, MinusInstance::kSubtrahend, 90);
    lists.ClockTick();
    ASSERT_EQ(borrow(0), 90);
    // Deleting the Minus first means its borrow of 90 is held only in the shared table when
    // ClearPatch runs.
    minuses.Unload(0);

    // After ClearPatch every slot's borrow reads 0, and a new Carry lists the single entry it has
    // when no Minus exists.
    lists.ClearPatch();
    for (int i = 0; i < kMaxInstances; ++i) EXPECT_EQ(borrow(i), 0) << i;
    CarryInstance& carry = make<Carry>(TypeId::Carry);
    lists.ClockTick();
    EXPECT_EQ(carry.output(), 0);
    EXPECT_EQ(carry.choices(), 1);
}

// A choice beyond the list, as a file may hold, reads the table by its low seven bits and is saved back
// as it was.
TEST_F(MinusCarryTest, AStoredChoiceBeyondTheListIsReadByItsLowBitsAndKeptAsItIs) {
    make<Carry>(TypeId::Carry);
    // Writing 200 into the record before the image is taken makes the load meet a choice that no
    // list entry has.
    carries.Recs[0].MinusIndex[0] = 200;
    const std::vector<std::uint8_t> image = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, image), LoadOutcome::Loaded);
    CarryInstance& carry = *carries.at(0);
    // A choice outside the list shows as -1.
    EXPECT_EQ(carry.shownChoice(), -1);
    // 200 - 128 = 72 is the low seven bits of 200, so the Carry reads Borrow[72].
    engine.state<MinusCarry>().Borrow[72] = 33;
    lists.ClockTick();
    EXPECT_EQ(carry.output(), 33);
    EXPECT_TRUE(carry.Lamp);

    // Storing writes back the untouched 200, and the image matches the loaded one byte for byte.
    lists.PatchStoreAll();
    EXPECT_EQ(carries.Recs[0].MinusIndex[0], 200);
    EXPECT_EQ(*patchImage(engine), image);
}

TEST_F(MinusCarryTest, ASnapshotRecallChoosesItsStoredMinus) {
    make<Minus>(TypeId::Minus);
    make<Minus>(TypeId::Minus);
    CarryInstance& carry = make<Carry>(TypeId::Carry);
    choose(carry, 1);
    // Choice 1 is stored in the snapshot, then only the live choice is changed to 0. The recall
    // brings back 1 both as Chosen and as the shown choice.
    lists.PatchStoreAll();
    choose(carry, 0);
    EXPECT_EQ(carry.Chosen, 0);
    lists.PatchChangeAll();
    EXPECT_EQ(carry.Chosen, 1);
    EXPECT_EQ(carry.shownChoice(), 1);
}

}  // namespace
}  // namespace veltmark
