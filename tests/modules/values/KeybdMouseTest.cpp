/*
 * Tests the Keyboard, Mouse pad and Mouse Out value types. Keyboard presses and drags turn a mouse
 * position into a note, with an octave offset, a release gate and snapshot recall. Pad pucks turn
 * their places and buttons into 0-127 values kept in the engine-wide MousePadTables. Mouse Out
 * then reads a chosen pad's puck value from those tables onto the bus.
 */
#include <gtest/gtest.h>

#include "engine/BasicMath.h"
#include "modules/values/ValuesFixture.h"

namespace veltmark {
namespace {

struct KeybdMouseTest : test::ValuesFixture {
    MousePadTables& pads() { return engine.state<MousePadTables>(); }
    // Drags puck p of a pad to (x, y) with `buttons` held, from wherever it lies.
    static void dragPuck(MousexyInstance& pad, int p, float x, float y, int buttons = 1) {
        // ActivePuck is set first, so move() drags that puck.
        pad.ActivePuck = p;
        pad.move(x, y, buttons);
    }
};

TEST_F(KeybdMouseTest, KeyboardPressesPlayTheKeyUnderTheMouse) {
    auto& keybd = make<Keybd>(TypeId::Keybd);
    EXPECT_EQ(keybd.busAddress(), 11008);
    EXPECT_EQ(keybd.NoteText, "120 : Cn : 10");
    // Keys are 105 wide: x 1259 is still key 11 and 1260 is key 12. Each octave offset adds 12, so
    // offset 2 starts at 24. Rows with y up to 465 are the black-key row. At offset 5, key 71
    // gives 60 + 71 = 131, which is shown but written as 127.
    const struct {
        int offset;
        double x, y;
        int out;
        const char* shown;
    } presses[] = {
        {2, 0, 500, 24, "24 : Cn : 2"},      // the leftmost white key
        {2, 110, 100, 25, "25 : C# : 2"},    // the second column of the black-key row
        {2, 110, 465, 25, "25 : C# : 2"},    // still the black-key row
        {2, 110, 466, 24, "24 : Cn : 2"},    // the white-key row
        {2, 1259, 600, 35, "35 : Bn : 2"},   // key 11
        {2, 1260, 600, 36, "36 : Cn : 3"},   // key 12
        {5, 71 * 105 + 50, 100, 127, "131 : Bn : 10"},  // key 71 shows past 127 and writes 127
        {0, 7565, 100, 72, "72 : Cn : 6"},   // the sliver after the last column
    };
    for (const auto& p : presses) {
        keybd.setOctave(p.offset);
        keybd.press(p.x, p.y);
        EXPECT_EQ(keybd.output(), p.out) << p.x << "," << p.y;
        EXPECT_EQ(keybd.NoteText, p.shown) << p.x << "," << p.y;
    }
}

TEST_F(KeybdMouseTest, KeyboardDragsPlayEachKeyAndTheGateReleasesTo0) {
    auto& keybd = make<Keybd>(TypeId::Keybd);
    keybd.press(0, 500);
    EXPECT_TRUE(keybd.KeyMarkerShown);
    EXPECT_EQ(keybd.KeyMarkerLeft, 45);
    // A drag with the button held plays the key under it. A move without buttons only updates the
    // shown note, so the output stays 26 while 28 is shown.
    keybd.move(200, 500, true);
    EXPECT_EQ(keybd.output(), 26);
    EXPECT_EQ(keybd.KeyMarkerLeft, 45) << "the marker waits for the release";
    keybd.move(400, 500, false);
    EXPECT_EQ(keybd.output(), 26);
    EXPECT_EQ(keybd.NoteText, "28 : En : 2");
    keybd.release();
    EXPECT_EQ(keybd.KeyMarkerLeft, 225);
    EXPECT_EQ(keybd.output(), 26) << "no gate: the note stays";

    // With the gate on, turning it on and every release write 0.
    keybd.setGate(true);
    EXPECT_EQ(keybd.output(), 0) << "the gate box writes 0 when it changes";
    keybd.press(0, 500);
    keybd.release();
    EXPECT_EQ(keybd.output(), 0);
    EXPECT_EQ(keybd.ShownOut, 0);

    const int middleC = keybd.MiddleCLeft;
    keybd.setOctave(3);
    // One octave moves middle C left by 12 keys of 105, which is 1260.
    EXPECT_EQ(keybd.MiddleCLeft, middleC - 1260);
    keybd.press(0, 500);  // note 36
    keybd.setOctave(4);
    EXPECT_FALSE(keybd.KeyMarkerShown) << "the note left the keys";
}

TEST_F(KeybdMouseTest, AKeyboardRecallTakesOffsetAndGate) {
    auto& keybd = make<Keybd>(TypeId::Keybd);
    keybd.rec().OctaveOffset[1] = 4;
    keybd.rec().ReleaseGate[1] = 1;
    recall(1);
    EXPECT_EQ(keybd.CurOctave, 4);
    EXPECT_TRUE(keybd.Gate);
    keybd.press(0, 500);
    // Offset 4 makes the leftmost key 4 * 12 = 48.
    EXPECT_EQ(keybd.output(), 48);
    keybd.rec().OctaveOffset[2] = 9;
    recall(2);
    EXPECT_EQ(keybd.CurOctave, 5) << "an offset past 5 plays the highest";
    store(2);
    // Storing writes back the clamped offset 5 and the gate of 0 that snapshot 2 recalled.
    EXPECT_EQ(keybd.rec().OctaveOffset[2], 5);
    EXPECT_EQ(keybd.rec().ReleaseGate[2], 0);
}

TEST_F(KeybdMouseTest, APuckGivesItsPlaceAcrossAndUpAndTheButtonsHeld) {
    engine.utilities.SetModified(false);
    auto& pad = make<Mousexy>(TypeId::Mousexy);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave) << "a new pad changes the patch";
    pad.resize(1500, 1500);
    ASSERT_TRUE(pad.press(225, 225));
    EXPECT_EQ(pad.ActivePuck, 0);
    // A press away from every puck reports false and picks no puck.
    EXPECT_FALSE(pad.press(1000, 1000));
    const struct {
        float x, y;
        int buttons, across, up;
    } moves[] = {{75, 75, 1, 0, 127}, {1425, 1425, 2, 127, 0}, {750, 750, 3, 64, 64}, {1480, 10, 1, 127, 64}};
    const int at = MousePadTables::at(0, 0);
    for (const auto& m : moves) {
        dragPuck(pad, 0, m.x, m.y, m.buttons);
        EXPECT_EQ(pad.Label1, m.across) << m.x;
        EXPECT_EQ(pad.Label2, m.up) << m.y;
        EXPECT_EQ(pads().MousePadPuck[at], m.buttons);
    }
    // PuckLeft stops at 1350, the pad width less the 150-wide puck.
    EXPECT_EQ(pad.PuckLeft[0], 1350) << "the puck stays at the right edge";
    pad.release();
    EXPECT_EQ(pads().MousePadPuck[at], 0);
    EXPECT_EQ(pad.ActivePuck, -1);
}

TEST_F(KeybdMouseTest, PuckCountSizeAndPlacesComeBackWithTheSnapshot) {
    auto& pad = make<Mousexy>(TypeId::Mousexy);
    std::vector<int> shown;
    for (int k = 0; k < 4; ++k) {
        pad.cyclePucks();
        shown.push_back(pad.ExtraPucks + 1);
    }
    // The puck count cycles 2, 3, 4, then back to 1.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 1}));

    pad.resize(1500, 900);
    EXPECT_EQ(pad.GridStepX, 188);
    EXPECT_EQ(pad.GridStepY, 0) << "no grid across a small side";
    dragPuck(pad, 1, 600, 400);
    pad.cyclePucks();
    pad.cyclePucks();
    store(1);
    pad.cyclePucks();
    pad.resize(200, 900);
    // Snapshot 1 was stored with three pucks and puck 1 at 600, 400. The later fourth puck and 200
    // width are undone by recall.
    EXPECT_EQ(pad.W, 270) << "narrower than a puck and its margin snaps back";
    EXPECT_EQ(pad.PuckLeft[1], 0);
    EXPECT_TRUE(pad.CommandShown) << "a puck still has room to travel";
    recall(1);
    EXPECT_EQ(pad.ExtraPucks + 1, 3);
    EXPECT_EQ(pad.W, 1500);
    EXPECT_EQ(pad.PuckLeft[1], 525);
    EXPECT_EQ(pad.rec().WinWidth, 1500);
    EXPECT_EQ(pads().MousePadPuck[MousePadTables::at(0, 1)], 0);
    // Across is 525 / (1500 - 150) * 127, about 49.4, which converts to 49.
    EXPECT_EQ(basic::toInteger(pads().MousePadX[MousePadTables::at(0, 1)] * 127.0), 49);
}

TEST_F(KeybdMouseTest, MouseOutWritesTheChosenPuckValueOfTheChosenPadOnChange) {
    auto& out = make<MouseOut>(TypeId::MouseOut);
    EXPECT_EQ(out.busAddress(), 13824);
    EXPECT_EQ(out.PadItems, 1) << "without a pad the list is \"1\"";
    make<Mousexy>(TypeId::Mousexy);
    auto& pad = make<Mousexy>(TypeId::Mousexy);
    pad.resize(1500, 1500);
    // Only the second pad raises the list to 2 items, since the first pad stands in for the "1"
    // shown without pads.
    EXPECT_EQ(out.PadItems, 2) << "a new pad joins the list";

    out.chooseOutput(4);  // "GY"
    out.choosePad(1);
    dragPuck(pad, 1, 700, 75);
    tick();
    // Pad 1 is the second pad made. A puck near the top gives Y 127, and one near the bottom gives
    // 0.
    EXPECT_EQ(out.output(), 127);
    dragPuck(pad, 1, 700, 1425);
    tick();
    EXPECT_EQ(out.output(), 0);

    out.chooseOutput(8);  // "RB"
    for (int buttons : {1, 2, 3}) {
        dragPuck(pad, 2, 700, 700, buttons);
        tick();
        EXPECT_EQ(out.output(), buttons);
    }
    pad.release();
    tick();
    EXPECT_EQ(out.output(), 0);

    dragPuck(pad, 2, 700, 700, 1);
    tick();
    lists.ValueBus[out.busAddress()] = 55;
    tick();
    // The value read is unchanged, so the foreign 55 stays on the bus.
    EXPECT_EQ(out.output(), 55) << "an unchanged value is not written again";
}

TEST_F(KeybdMouseTest, MouseOutRecallsItsChoicesAndReadsAPadPastItsListByItsLowBits) {
    auto& out = make<MouseOut>(TypeId::MouseOut);
    make<Mousexy>(TypeId::Mousexy);
    out.rec().OutputSel(1) = 9;  // "OX"
    out.rec().PadSel(1) = 0;
    recall(1);
    EXPECT_EQ(out.OutputSel, 9);
    EXPECT_EQ(out.PadListPos, 0);

    out.rec().OutputSel(2) = 30;
    // A pad selection of 128 + 0 is past the list, so PadListPos is -1. The low seven bits still
    // pick the first pad, and storing keeps the 128 as recalled.
    out.rec().PadSel(2) = 128 + 0;
    recall(2);
    EXPECT_EQ(out.OutputSel, 0) << "a value past the list reads the first";
    EXPECT_EQ(out.PadListPos, -1) << "no pad chosen in the list";
    pads().MousePadX[MousePadTables::at(0, 0)] = 1;
    tick();
    EXPECT_EQ(out.output(), 127) << "pad 129 reads pad 1";
    store(2);
    EXPECT_EQ(out.rec().PadSel(2), 128);
}

}  // namespace
}  // namespace veltmark
