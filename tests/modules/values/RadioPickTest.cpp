/*
 * Drives the Radio knob panel and the Pick04, Pick08 and Pick16 pickers through a ValuesFixture
 * engine. It checks what reaches each one's bus output, its shown fields and its snapshot record.
 * Each test makes its instance with make and acts on it through mouse, modifier and fill-editor
 * calls. It moves between snapshots with store and recall, which set the current snapshot before
 * the engine-wide store or recall. The fill editor lives in the engine's shared UpdateSeq state,
 * and the tests open it, return its values and close it in that order.
 */
#include <gtest/gtest.h>

#include "modules/steps/UpdateSeq.h"
#include "modules/values/ValuesFixture.h"

namespace veltmark {
namespace {

// Button mask for the left mouse button; any other bit in that argument keeps a press or drag from
// changing a value.
constexpr int kLeft = 1;
// Modifier bits, combined with |; the tests expect Shift to give 127, Ctrl 0 and Alt 64, while
// Shift with Ctrl together falls back to the pressed position.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

struct RadioPickTest : test::ValuesFixture {
    // The engine's shared UpdateSeq, where the fill editor keeps its buffer and last index.
    UpdateSeq& fill() { return engine.state<UpdateSeq>(); }
};

TEST_F(RadioPickTest, ADraggedKnobMovesTheOutputAtOnceAndTheBoxAtRelease) {
    auto& radio = make<Radio>(TypeId::Radio);
    EXPECT_EQ(radio.busAddress(), 5120);
    radio.clickButton(3);
    // The click has already selected knob 3, so this press sets its value at once instead of only
    // selecting it.
    radio.pressKnob(3, kLeft, 0, 40);
    EXPECT_EQ(radio.output(), 40);
    radio.dragKnob(3, kLeft, 0, 100);
    EXPECT_EQ(radio.output(), 100);
    EXPECT_EQ(radio.ShownOut, 40) << "the box waits for the release";
    // A drag with a second button bit held, and one with Shift, both leave the output at 100.
    radio.dragKnob(3, kLeft | 2, 0, 90);
    radio.dragKnob(3, kLeft, kShift, 90);
    EXPECT_EQ(radio.output(), 100) << "only the left button alone turns the knob";
    // Release copies the live output into ShownOut and the knob index into ShownStage.
    radio.releaseKnob();
    EXPECT_EQ(radio.ShownOut, 100);
    EXPECT_EQ(radio.ShownStage, 3);
}

TEST_F(RadioPickTest, AFirstClickOnAnotherKnobSelectsItAndModifiersSetItsEndsAndMiddle) {
    auto& radio = make<Radio>(TypeId::Radio);
    // Knob 5 gets 33 and then loses the selection to knob 2, so the next press shows whether a
    // first click writes.
    radio.clickButton(5);
    radio.setSelectedValue(33);
    radio.clickButton(2);
    radio.pressKnob(5, kLeft, 0, 90);
    EXPECT_EQ(radio.Sel, 5);
    EXPECT_EQ(radio.output(), 33) << "the first click only selects";
    // Knob 5 is selected now, so the same press takes its position 90.
    radio.pressKnob(5, kLeft, 0, 90);
    EXPECT_EQ(radio.output(), 90);

    const struct {
        int knob, modifiers, value;
    } clicks[] = {{6, kShift, 127}, {1, kCtrl, 0}, {7, kAlt, 64}, {7, kShift | kCtrl, 20}};
    for (const auto& c : clicks) {
        radio.pressKnob(c.knob, kLeft, c.modifiers, 20);
        EXPECT_EQ(radio.Values[c.knob], c.value) << c.modifiers;
        EXPECT_EQ(radio.output(), c.value) << c.modifiers;
    }
    // Button mask 2 without the left bit changes neither the selection nor any value.
    radio.pressKnob(4, 2, kShift, 20);
    EXPECT_EQ(radio.Sel, 7) << "other buttons do nothing";
}

TEST_F(RadioPickTest, LockedKnobsOnlySelectWhileTheUpDownAndTheFillEditorStillSet) {
    auto& radio = make<Radio>(TypeId::Radio);
    // Knob 0 is selected at start, so 10 goes into Values[0] before the lock.
    radio.setSelectedValue(10);
    radio.setLocked(true);
    radio.pressKnob(0, kLeft, kShift, 0);
    radio.dragKnob(0, kLeft, 0, 90);
    EXPECT_EQ(radio.Values[0], 10);
    // While locked, a press still moves the selection, and the output follows knob 4's untouched
    // value of 0.
    radio.pressKnob(4, kLeft, 0, 50);
    EXPECT_EQ(radio.Sel, 4);
    EXPECT_EQ(radio.output(), 0);

    // setSelectedValue is not held back by the lock.
    radio.setSelectedValue(77);
    EXPECT_EQ(radio.output(), 77);
    radio.openFill();
    // Eight knobs give indexes 0 to 7.
    EXPECT_EQ(fill().FillLastIndex, 7);
    fill().FillBuffer[4] = 200;  // the buffer may hold any byte
    fill().FillBuffer[1] = 5;
    fill().ReturnFillValues();
    EXPECT_EQ(radio.Values[1], 5);
    // Knob 4 is selected, so its byte reaches the output masked to seven bits: 200 & 127 = 72.
    EXPECT_EQ(radio.output(), 200 & 127);
    fill().closeFill(TypeId::Radio);
}

TEST_F(RadioPickTest, ARecallWhileLockedKeepsTheValuesThenTakesTheLockAndSelection) {
    auto& radio = make<Radio>(TypeId::Radio);
    // Snapshot 1 holds 0, 10, …, 70 on the eight knobs.
    for (int k = 0; k < 8; ++k) radio.rec().value(1, k) = static_cast<std::uint8_t>(k * 10);
    radio.rec().selection(1) = 0x80 | 2;  // unlocked, button 2
    radio.clickButton(6);
    radio.setSelectedValue(99);
    radio.setLocked(true);

    // This recall runs while the lock is on, so the live values stay. The snapshot's unlocked flag
    // and button 2 are still taken, which makes the output live Values[2], still 0.
    recall(1);
    EXPECT_EQ(radio.Values[6], 99) << "the lock in force kept the live values";
    EXPECT_EQ(radio.Values[2], 0);
    EXPECT_FALSE(radio.Locked);
    EXPECT_EQ(radio.Sel, 2);
    EXPECT_EQ(radio.output(), 0);

    // Now unlocked, the recall takes the stored values too: Values[6] = 60, and the output is
    // button 2's 20, also copied to ShownOut.
    recall(1);
    EXPECT_EQ(radio.Values[6], 60);
    EXPECT_EQ(radio.output(), 20);
    EXPECT_EQ(radio.ShownOut, 20);

    radio.setLocked(true);
    store(3);
    EXPECT_EQ(radio.rec().selection(3), 2) << "locked: bit 7 clear";
    recall(5);  // never stored: button 0, locked
    EXPECT_TRUE(radio.Locked);
    EXPECT_EQ(radio.Sel, 0);
}

TEST_F(RadioPickTest, TheStyleButtonCyclesTheThreeSetsAndAStrayStoredStyleShowsTheLast) {
    auto& radio = make<Radio>(TypeId::Radio);
    std::vector<int> captions;
    for (int k = 0; k < 3; ++k) {
        // Each press advances the style by one and wraps after the third, so the 1-based captions
        // run 2, 3, 1.
        radio.nextKnobStyle();
        captions.push_back(radio.knobStyle() + 1);
    }
    EXPECT_EQ(captions, (std::vector<int>{2, 3, 1}));
    // A stored style out of range reads as the last style, 2, and the record is not rewritten.
    radio.rec().Own = 7;
    EXPECT_EQ(radio.knobStyle(), 2);
    EXPECT_EQ(radio.rec().Own, 7);
}

TEST_F(RadioPickTest, ThePickUpDownChangesOnlyTheChosenButtonWithin0To127) {
    auto& pick = make<Pick04>(TypeId::Pick04);
    EXPECT_EQ(pick.busAddress(), 14720);
    pick.choose(2);
    // setChosenValue clamps to 0..127: 200 gives 127, -5 gives 0, and 64 stays.
    for (const auto& [set, value] : {std::pair{200, 127}, {-5, 0}, {64, 64}}) {
        pick.setChosenValue(set);
        EXPECT_EQ(pick.LiveValues[2], value);
        EXPECT_EQ(pick.output(), value);
    }
    // Buttons 0, 1 and 3 stay at 0.
    EXPECT_EQ(pick.LiveValues[0] + pick.LiveValues[1] + pick.LiveValues[3], 0);
    store(1);
    // The record keeps four values per snapshot, so snapshot 1, button 2 sits at 1 * 4 + 2 = 6.
    EXPECT_EQ(pick.rec().Values[1 * 4 + 2], 64);
    EXPECT_EQ(pick.rec().Selected[1], 2);
}

TEST_F(RadioPickTest, AClickOnTheChosenButtonSendsItsValueAgain) {
    auto& pick = make<Pick16>(TypeId::Pick16);
    pick.choose(9);
    pick.setChosenValue(44);
    // The bus is overwritten as another writer would do it; clicking the already chosen button 9
    // must write 44 back.
    lists.ValueBus[pick.busAddress()] = 3;
    pick.choose(9);
    EXPECT_EQ(pick.output(), 44);
}

TEST_F(RadioPickTest, ARecallTakesValuesAndChoiceAndANeverStoredSnapshotGivesZerosAndButton0) {
    auto& pick = make<Pick08>(TypeId::Pick08);
    pick.choose(5);
    pick.setChosenValue(70);
    // Snapshot 7 was never stored, so the recall brings zeros and button 0.
    recall(7);
    EXPECT_EQ(pick.LiveSelected, 0);
    EXPECT_EQ(pick.output(), 0);
    for (std::uint8_t v : pick.LiveValues) EXPECT_EQ(v, 0);

    pick.rec().Values[2 * 8 + 7] = 210;  // bytes of another writer
    pick.rec().Selected[2] = 7;
    // The raw byte 210 reaches the output as 210 & 127 = 82.
    recall(2);
    EXPECT_EQ(pick.output(), 210 & 127);
    pick.rec().Selected[2] = 8;
    recall(2);
    EXPECT_EQ(pick.LiveSelected, 0) << "a choice past the buttons chooses the first";
    store(2);
    EXPECT_EQ(pick.rec().Values[2 * 8 + 7], 210) << "kept as stored";
}

TEST_F(RadioPickTest, Pick08TakesItsEightValuesFromTheFillEditorAndAnyCancelSendsTheOpeningOnes) {
    auto& pick = make<Pick08>(TypeId::Pick08);
    pick.choose(3);
    pick.setChosenValue(30);
    // openFill loads the eight live values into FillBuffer; the copy kept in opening is what a
    // cancel returns.
    pick.openFill();
    EXPECT_EQ(fill().FillLastIndex, 7);
    const FillValues opening = fill().FillBuffer;
    fill().FillBuffer[3] = 90;
    // Index 8 lies past FillLastIndex and is ignored.
    fill().FillBuffer[8] = 91;
    fill().ReturnFillValues();
    EXPECT_EQ(pick.output(), 90);
    EXPECT_EQ(pick.LiveSelected, 3);
    // Returning the opening buffer restores the chosen value 30.
    fill().FillBuffer = opening;
    fill().ReturnFillValues();
    EXPECT_EQ(pick.output(), 30);
    fill().closeFill(TypeId::Pick08);
}

}  // namespace
}  // namespace veltmark
