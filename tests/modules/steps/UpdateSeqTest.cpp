/*
 * Checks the hand-over between step modules and the shared fill editor in UpdateSeq. openFill
 * marks its type pending in that type's slot and records the owner's instance number. It also sets
 * FillLastIndex to the owner's last stage and copies its stage values into FillBuffer.
 * ReturnFillValues writes the buffer back, masked to 7 bits, into the owner of the earliest
 * pending type that still has one, and sends the current stage to the bus at once. closeFill and
 * clearing the patch end the hand-over, and an unloaded owner is skipped.
 */
#include <set>
#include <string>

#include "modules/steps/Step.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

struct FillTest : test::ModuleFixture {
    // The engine's single UpdateSeq, which every instance in these cases hands its values to.
    UpdateSeq& seq = engine.updateSeq;

    template <class Type>
    auto& makeStep(TypeId id, int value) {
        Type& t = type<Type>(id);
        t.Create();
        auto& step = *t.at(t.slotCount() - 1);
        for (int k = 0; k < static_cast<int>(step.StageValues.size()); ++k)
            step.setStageValue(k, std::to_string(value));
        return step;
    }
    // fillSlot gives a type's position in the pending order, or -1 if the type has none.
    bool pending(TypeId id) const { return seq.FillPending[fillSlot(id)]; }
};

TEST_F(FillTest, TheOpenerHandsOverItsOwnValuesAndTakesBackEveryEditLive) {
    seq.FillBuffer.fill(99);
    makeStep<Step<4>>(TypeId::Step4, 1);
    auto& step = makeStep<Step<4>>(TypeId::Step4, 7);
    step.pickStage(2);
    step.openFill();
    EXPECT_TRUE(pending(TypeId::Step4));
    // The owner is the second instance made, number 1.
    EXPECT_EQ(seq.FillOwner[fillSlot(TypeId::Step4)], 1);
    // The last stage index of a four-stage opener is 3.
    EXPECT_EQ(seq.FillLastIndex, 3);
    EXPECT_EQ(seq.FillBuffer[3], 7);
    EXPECT_EQ(seq.FillBuffer[4], 99);  // beyond the opener's count: what an earlier user left

    seq.FillBuffer[2] = 50;
    seq.FillBuffer[4] = 51;
    seq.ReturnFillValues();
    EXPECT_EQ(step.StageValues[2], 50);
    EXPECT_EQ(step.output(), 50);  // heard at once
    // The other instance keeps its own value 1.
    EXPECT_EQ(type<Step<4>>(TypeId::Step4).at(0)->StageValues[2], 1);

    step.closeFill();
    EXPECT_FALSE(pending(TypeId::Step4));
    seq.FillBuffer[2] = 60;
    seq.ReturnFillValues();
    EXPECT_EQ(step.StageValues[2], 50);
}

TEST_F(FillTest, ValuesFromTheEditorReachTheBusMaskedTo0To127) {
    auto& step = makeStep<Step<2>>(TypeId::Step2, 0);
    step.openFill();
    seq.FillBuffer[0] = 200;
    seq.ReturnFillValues();
    // 200 masked to 7 bits is 72.
    EXPECT_EQ(step.StageValues[0], 72);
    EXPECT_EQ(step.output(), 72);
}

TEST_F(FillTest, OnlyTheEarliestPendingTypeThatHasItsOwnerIsServed) {
    auto& step2 = makeStep<Step<2>>(TypeId::Step2, 0);
    auto& step4 = makeStep<Step<4>>(TypeId::Step4, 0);
    step4.openFill();
    step2.openFill();
    seq.FillPending[fillSlot(TypeId::Page08)] = true;  // earlier in the order, but not built: nobody to serve
    seq.FillBuffer.fill(9);
    seq.ReturnFillValues();
    EXPECT_EQ(step2.StageValues[0], 9);
    // Step4 is pending too, but one call serves only the earliest pending type that has its owner,
    // here Step2.
    EXPECT_EQ(step4.StageValues[0], 0);
}

TEST_F(FillTest, ClearingThePatchEndsTheHandOverSoANewInstanceInTheOwnersSlotGetsNothing) {
    makeStep<Step<16>>(TypeId::Step16, 5).openFill();
    lists.ClearPatch();
    EXPECT_FALSE(pending(TypeId::Step16));
    auto& fresh = makeStep<Step<16>>(TypeId::Step16, 5);
    // The fresh instance takes slot 0, the one the old owner held.
    ASSERT_EQ(fresh.mID, 0);
    seq.FillBuffer.fill(9);
    seq.ReturnFillValues();
    EXPECT_EQ(fresh.StageValues[0], 5);
}

TEST_F(FillTest, AnOwnerThatNoLongerExistsIsSkipped) {
    auto& first = makeStep<Step<16>>(TypeId::Step16, 5);
    makeStep<Step<16>>(TypeId::Step16, 5).openFill();
    type<Step<16>>(TypeId::Step16).Unload(1);
    seq.FillBuffer.fill(9);
    seq.ReturnFillValues();
    // With the owner in slot 1 gone, the instance in slot 0 is not served in its place.
    EXPECT_EQ(first.StageValues[0], 5);
}

TEST_F(FillTest, EveryFillCapableTypeHasItsOwnPlaceInTheOrder) {
    std::set<int> slots;
    for (const TypeInfo& info : allTypes())
        if (fillSlot(info.id) >= 0) slots.insert(fillSlot(info.id));
    // The slots are distinct and number kFillTypes, with Page128 first and UFSldr last.
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(kFillTypes));
    EXPECT_EQ(fillSlot(TypeId::Page128), 0);
    EXPECT_EQ(fillSlot(TypeId::UFSldr), kFillTypes - 1);
    EXPECT_EQ(fillSlot(TypeId::Gatex16), -1);
}

}  // namespace
}  // namespace veltmark
