/*
 * Checks that a SysEx Out instance, on a rise of its Strobe from 0, sends F0, table bytes from
 * step 0 through step Length, then F7. The fixture creates one instance with its Strobe on Val-1,
 * and strobe() holds that input at 0 for one tick before raising it. The tests also cover arming,
 * disabling, the A to D port, the fill editor and snapshot recall.
 */
#include "modules/midi/SysEx.h"
#include "support/MidiModuleFixture.h"

namespace veltmark {
namespace {

using test::Bytes;
using test::Messages;
using Input = SysExInstance::Input;

// A SysEx Out whose Strobe is Val-1 and whose table and length are the constants each test connects.
struct SysExTest : test::MidiModuleFixture {
    SysEx& types = type<SysEx>(TypeId::SysEx);
    SysExInstance& sysex = create<SysEx>(TypeId::SysEx);

    SysExTest() { sysex.connectInput(Input::kStrobe, val(0)); }

    void setTable(int table, std::initializer_list<std::uint8_t> bytes) {
        int step = 0;
        for (std::uint8_t b : bytes) engine.tables.Tables.value(table, step++) = b;
    }
    // The Strobe at 0 for one tick, then up.
    Messages strobe() {
        level(0, 0);
        tick();
        level(0, 127);
        return tickSent();
    }
};

TEST_F(SysExTest, ARiseSendsF0TheTableBytesUpToLengthAndF7) {
    setTable(5, {0x7E, 0x7F, 0x09, 0x01, 0x55});
    sysex.connectInput(Input::kTable, constant(5));
    sysex.connectInput(Input::kLength, constant(3));
    // Length 3 sends four data bytes, steps 0 to 3, so DataBytes is always Length + 1.
    EXPECT_EQ(strobe(), (Messages{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}));
    EXPECT_EQ(sysex.DataBytes, 4);
    EXPECT_EQ(sysex.Table, 5);

    sysex.connectInput(Input::kLength, constant(0));
    // Length 0 still sends step 0: F0 7E F7.
    EXPECT_EQ(strobe(), (Messages{{0xF0, 0x7E, 0xF7}}));
    EXPECT_EQ(sysex.DataBytes, 1);

    // The bytes go as they are, whatever their value.
    for (int k = 0; k < kTableSteps; ++k) engine.tables.Tables.value(5, k) = static_cast<std::uint8_t>(k + 100);
    sysex.connectInput(Input::kLength, constant(127));
    const Messages whole = strobe();
    ASSERT_EQ(whole.size(), 1u);
    // Length 127 gives 128 data bytes plus F0 and F7, so 130 bytes. Step 127 holds 127 + 100 =
    // 227, which goes out unmasked.
    ASSERT_EQ(whole[0].size(), 130u);
    EXPECT_EQ(whole[0][1], 100);
    EXPECT_EQ(whole[0][128], 227);
    EXPECT_EQ(whole[0][129], 0xF7);
}

// The Strobe starts at 126 and so never rose from 0. Nothing is sent until a 0 arms it, and then
// even a rise to 1 fires once.
TEST_F(SysExTest, OneRiseSendsOnceAndAStrobeHighFromTheStartWaitsForZero) {
    level(0, 126);
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(tickSent(), Messages{});
    level(0, 0);
    EXPECT_EQ(tickSent(), Messages{});
    level(0, 1);
    EXPECT_EQ(tickSent().size(), 1u);
    EXPECT_EQ(tickSent(), Messages{});
    // A MIDI-input update does not fire the strobe either.
    lists.MidiInTick();
    EXPECT_EQ(sent(), Messages{});
}

TEST_F(SysExTest, ADisabledPanelIgnoresTheStrobeKeepsItsTableAndItsArming) {
    sysex.connectInput(Input::kTable, val(1));
    level(1, 9);
    tick();
    // Table 9 was read by the enabled tick. While disabled, neither the new Table value 10 nor the
    // strobe rise is taken.
    types.SetEnabled(sysex.mID, false);
    level(1, 10);
    level(0, 127);
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(sysex.Table, 9);
    types.SetEnabled(sysex.mID, true);
    EXPECT_EQ(tickSent().size(), 1u);  // armed by the 0 it saw before it was disabled
    EXPECT_EQ(sysex.Table, 10);
}

// SetModified(false) before each step lets ChangedSinceSave prove that every cyclePort marks the
// patch. The record's ModNum mirrors the port, wrapping from 3 back to 0.
TEST_F(SysExTest, ThePortStepsThroughAToDAndMarksThePatchChanged) {
    sysex.connectInput(Input::kLength, constant(0));
    for (int expected : {1, 2, 3, 0}) {
        engine.utilities.SetModified(false);
        sysex.cyclePort();
        EXPECT_EQ(sysex.port(), expected);
        EXPECT_EQ(types.Recs[sysex.mID].ModNum, expected);
        EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    }
    // On port 1 the message appears in sent(1) and not on port 0.
    sysex.cyclePort();
    EXPECT_EQ(strobe(), Messages{});
    EXPECT_EQ(sent(1).size(), 1u);
}

TEST_F(SysExTest, TheFillEditorEditsTheTableItWasOpenedOnEvenWhenTheInputMoves) {
    sysex.connectInput(Input::kTable, val(1));
    level(1, 3);
    setTable(3, {10, 200, 30});
    setTable(5, {50, 51});
    tick();
    sysex.openFill();
    UpdateSeq& fill = engine.state<UpdateSeq>();
    // A last index of 127 means the editor holds all 128 steps of table 3.
    EXPECT_EQ(fill.FillLastIndex, 127);
    EXPECT_EQ(fill.FillBuffer[1], 200);
    const FillValues opened = fill.FillBuffer;

    fill.FillBuffer[0] = 99;
    fill.ReturnFillValues();
    EXPECT_EQ(engine.tables.Tables.value(3, 0), 99);

    // The Table input moves to 5, but returned values still land in table 3, the table the editor
    // was opened on.
    level(1, 5);
    tick();
    fill.FillBuffer[2] = 77;
    fill.ReturnFillValues();
    EXPECT_EQ(engine.tables.Tables.value(3, 2), 77);
    // Cancel hands back the values the editor opened with, byte for byte.
    fill.FillBuffer = opened;
    fill.ReturnFillValues();
    fill.closeFill(TypeId::SysEx);
    EXPECT_EQ(engine.tables.Tables.value(3, 0), 10);
    EXPECT_EQ(engine.tables.Tables.value(3, 1), 200);
    EXPECT_EQ(engine.tables.Tables.value(3, 2), 30);
    EXPECT_EQ(engine.tables.Tables.value(5, 0), 50);
    // Table 5 never received the editor's values.
    EXPECT_EQ(engine.tables.Tables.value(5, 2), 0);
    EXPECT_FALSE(fill.FillPending[fillSlot(TypeId::SysEx)]);
}

TEST_F(SysExTest, ASnapshotRecallChangesTheConnectionsOnly) {
    sysex.connectInput(Input::kTable, constant(7));
    sysex.PatchStore();
    sysex.connectInput(Input::kTable, constant(8));
    // The port change before the recall shows that PatchChangeAll keeps the port and restores only
    // connections.
    sysex.cyclePort();
    lists.PatchChangeAll();
    EXPECT_EQ(sysex.In[Input::kTable].pos, constant(7));
    EXPECT_EQ(sysex.In[Input::kStrobe].pos, val(0));
    EXPECT_EQ(sysex.port(), 1);
}

}  // namespace
}  // namespace veltmark
