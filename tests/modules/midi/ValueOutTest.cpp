/*
 * Checks the MIDI value outputs: controller, poly pressure and pitch bend. Each sends a status,
 * number and value when its input differs at an update from the last value sent, and resends on
 * every update while ResetPending is set. A shared helper runs the same sequence on one new
 * instance of each member. Further tests cover start-up, recall, disabling and the clamping of
 * numbers.
 */
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/MIDIPBend.h"
#include "modules/midi/MIDIPoly.h"
#include "support/MidiModuleFixture.h"

namespace veltmark {
namespace {

using test::Messages;

struct ValueOutTest : test::MidiModuleFixture {
    MIDICtrl& ctrls = type<MIDICtrl>(TypeId::MIDICtrl);

    // A new instance of the member on Val-1, with number 60 where it has one.
    template <class Type>
    void sendsOnChangeAndOnEveryUpdateOfAReset(TypeId id, std::uint8_t status) {
        SCOPED_TRACE(typeInfo(id).caption);
        auto& inst = create<Type>(id);
        inst.connectInput(0, val(0));
        if constexpr (requires { inst.setNumber(60); }) inst.setNumber(60);
        const std::uint8_t data1 = inst.kNumbered ? 60 : 0;
        level(0, 100);
        EXPECT_EQ(tickSent(), (Messages{{status, data1, 100}}));
        EXPECT_EQ(tickSent(), Messages{});
        lists.MidiInTick();  // a MIDI-input update looks at the input too
        EXPECT_EQ(sent(), Messages{});

        // Changed and changed back between two updates: nothing.
        level(0, 5);
        // Only the value present at the update is compared with the last value sent, so a change
        // that returns to 100 sends nothing.
        level(0, 100);
        EXPECT_EQ(tickSent(), Messages{});

        // While ResetPending stays set, every update repeats the current value even though it has
        // not changed.
        engine.timers.ResetPending = true;
        EXPECT_EQ(tickSent(), (Messages{{status, data1, 100}}));
        EXPECT_EQ(tickSent(), (Messages{{status, data1, 100}}));
        engine.timers.ResetPending = false;
        EXPECT_EQ(tickSent(), Messages{});

        // An input changing on every update gives one message per update.
        level(0, 1);
        EXPECT_EQ(tickSent(), (Messages{{status, data1, 1}}));
        level(0, 2);
        EXPECT_EQ(tickSent(), (Messages{{status, data1, 2}}));
        // The instance is unloaded because it stays on Val-1. Otherwise it would add its own
        // messages to the next member's checks.
        engine.type(id)->Unload(inst.mID);
    }
};

TEST_F(ValueOutTest, EachMemberSendsOnChangeOnlyAndAgainOnEveryUpdateOfAReset) {
    sendsOnChangeAndOnEveryUpdateOfAReset<MIDICtrl>(TypeId::MIDICtrl, 0xB0);
    sendsOnChangeAndOnEveryUpdateOfAReset<MIDIPoly>(TypeId::MIDIPoly, 0xA0);
    sendsOnChangeAndOnEveryUpdateOfAReset<MIDIPBend>(TypeId::MIDIPBend, 0xE0);
}

TEST_F(ValueOutTest, ANewPitchBendSendsTheCentreOnceAndTheOthersWaitForAChangeFromZero) {
    create<MIDIPBend>(TypeId::MIDIPBend);
    create<MIDICtrl>(TypeId::MIDICtrl);
    create<MIDIPoly>(TypeId::MIDIPoly);
    // Only the pitch bend sends at start. E0 00 40 is the 14-bit centre 8192, low 7 bits first.
    // The others' inputs read 0 and wait for a change.
    EXPECT_EQ(tickSent(), (Messages{{0xE0, 0x00, 0x40}}));
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(ValueOutTest, AResetSendsAnInputOfZeroThatWasNeverSent) {
    create<MIDICtrl>(TypeId::MIDICtrl).setNumber(7);
    EXPECT_EQ(tickSent(), Messages{});
    engine.timers.ResetPending = true;
    // The input is off and reads 0, which was never sent, yet a reset sends it with number 7.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 7, 0}}));
    engine.timers.ResetPending = false;
}

TEST_F(ValueOutTest, ARecallChangesNumberAndChannelForTheNextChangeWithoutSendingItself) {
    MIDICtrlInstance& ctrl = create<MIDICtrl>(TypeId::MIDICtrl);
    ctrl.connectInput(0, val(0));
    level(0, 10);
    tick();
    sent();

    ctrl.setNumber(20);
    ctrl.PatchStore();
    NumberedValueOutRecord& r = ctrls.Recs[ctrl.mID];
    // The record is edited after PatchStore, so PatchChange takes this channel field. 16 + 3
    // selects port B, and the status B3 is a controller on channel 4.
    r.Channel[0] = 16 + 3;  // port B, channel 4
    ctrl.PatchChange();
    EXPECT_EQ(ctrl.Number, 20);
    EXPECT_EQ(tickSent(0), Messages{});
    level(0, 11);
    tick();
    EXPECT_EQ(sent(1), (Messages{{0xB3, 20, 11}}));
    EXPECT_EQ(sent(0), Messages{});
}

TEST_F(ValueOutTest, ASnapshotNeverStoredRecallsOffAndNumberZero) {
    MIDICtrlInstance& ctrl = create<MIDICtrl>(TypeId::MIDICtrl);
    ctrl.connectInput(0, val(0));
    ctrl.setNumber(9);
    level(0, 50);
    tick();
    sent();
    // The snapshot was never stored, so its input recalls as position 0 and its number as 0. The
    // drop from 50 to 0 then sends B0 0 0.
    lists.PatchChangeAll();
    EXPECT_EQ(ctrl.In[0].pos, 0);
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 0}}));
}

TEST_F(ValueOutTest, ADisabledInstanceSendsNothingAndKeepsItsLastValue) {
    MIDICtrlInstance& ctrl = create<MIDICtrl>(TypeId::MIDICtrl);
    ctrl.connectInput(0, val(0));
    level(0, 30);
    tick();
    sent();
    ctrls.SetEnabled(ctrl.mID, false);
    level(0, 31);
    EXPECT_EQ(tickSent(), Messages{});
    // Back at 30, the value last sent, before re-enabling, so there is no change to send.
    level(0, 30);
    ctrls.SetEnabled(ctrl.mID, true);
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(ValueOutTest, TwoInstancesOnTheSameControllerSendIndependently) {
    MIDICtrlInstance& a = create<MIDICtrl>(TypeId::MIDICtrl);
    MIDICtrlInstance& b = create<MIDICtrl>(TypeId::MIDICtrl);
    b.out.setSlot(0);
    a.connectInput(0, val(0));
    b.connectInput(0, val(1));
    level(0, 3);
    level(1, 3);
    // Each instance compares against its own last value. Both send 3, and then only b sends its
    // change to 4.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 3}, {0xB0, 0, 3}}));
    level(1, 4);
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 4}}));
}

TEST_F(ValueOutTest, ANumberIsKeptWithin0To127) {
    MIDIPolyInstance& poly = create<MIDIPoly>(TypeId::MIDIPoly);
    poly.setNumber(200);
    EXPECT_EQ(poly.Number, 127);
    // 250 is written straight into the record, so only PatchChange's clamp brings it to 127.
    type<MIDIPoly>(TypeId::MIDIPoly).Recs[poly.mID].Number[0] = 250;  // a damaged file
    poly.PatchChange();
    EXPECT_EQ(poly.Number, 127);
}

}  // namespace
}  // namespace veltmark
